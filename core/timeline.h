// The show's script: one complete frame for the current song position, and the pure pieces of
// it (scene choice, flashes, glow, title and credit lines, the scramble reveal), kept apart from
// their drawing so they can be checked alone.
#pragma once

void drawTimeline(float p);  // the whole frame of song position p, into the current frame

// ---- the script of one frame

#include "assets/show_timing.h"  // FLASH_BREAKPOINTS, flashBreakpoints

constexpr int SHOW_INTRO = 0;
constexpr int SHOW_SCENE_A = 1;
constexpr int SHOW_SCENE_B = 2;

struct FrameScript {
    int intro;        // 1 below song position 1
    int outro;        // 1 from 30 on: the outro is captured first and laid over Scene B
    int scene;        // SHOW_INTRO, SHOW_SCENE_A or SHOW_SCENE_B
    float sceneTime;  // t handed to the scene
};
FrameScript frameScriptAt(float p);

// Only the latest breakpoint at or below p counts; each flash falls from 1 to 0 over a quarter
// pattern. The sum is rounded to float after each addition.
float flashAt(float p);
// The texture glow: 0.3 flash^2 + 0.06 envelope + intro (0.015 + 0.015 r).
float glowAt(float flash, float envelope, int intro, float r);
// The outro overlay's strength f, rising from 0 at 30 to 1 at 30.5.
float outroFadeAt(float p);

// ---- titles and credits

// Characters 0..j-1 of a text of n characters stay during the reveal: j = trunc(n clamp(k, 0, 1)).
int scrambleCount(int n, float k);
// Replaces the characters from j on by letters 'a'..'y', one irand each, in place.
void scrambleText(char* text, float k);
// The opening titles' alpha: opaque for three quarters of the pattern, then a linear fade.
float titleAlpha(float p);

struct OverlayLine {
    const char* text;
    float x;       // credits only; a title's x is -0.275 times its width, measured at draw time
    float y;
    float size;
    int centred;   // 1 for the titles
    int scramble;  // 1 while the reveal runs
    float k;       // the reveal's progress
};
// The last steps of a frame: the opening titles, then opaque white, then the credits, each line
// drawn from a scrambled copy of its text.
void drawTextOverlays(float p);

// The title lines (0, 1 or 2) of song position p, in drawing order.
int titleLinesAt(float p, OverlayLine lines[2]);
// The credit lines (0, 1 or 2) of song position p: the caption, then the name from an eighth of
// the pattern on.
int creditLinesAt(float p, OverlayLine lines[2]);
