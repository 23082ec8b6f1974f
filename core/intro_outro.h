// The opening and closing picture: four electric bolts crawling along a figure that morphs into
// a circle, their thickness following the music's level.
#pragma once

struct Texture;

void drawIntroOutro(float t, float p, int flags, Texture* target);
