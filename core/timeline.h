// The show's script: one complete frame for the current song position.
#pragma once

void drawTimeline();
