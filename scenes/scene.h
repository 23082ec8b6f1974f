// The scene entry shape shared by the intro and outro and the two main scenes.
#pragma once

struct Texture;

constexpr int SCENE_KEEPSTATE = 0x1;   // skip the per-frame state reset
constexpr int SCENE_KEEPCAMERA = 0x2;  // build the camera but do not apply it
constexpr int SCENE_COPY = 0x10;       // copy the finished picture into the target

void drawIntroOutro(float t, float songPos, int flags, Texture* target);
void drawSceneA(float t, float songPos, int flags, Texture* target);
void drawSceneB(float t, float songPos, int flags, Texture* target);
