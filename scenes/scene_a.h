// Scene A's state and the pure parts of its frame, factored out of drawSceneA so that they can
// be checked without drawing. All take the scene time t (the song position here).
#pragma once
#include "geometry/math.h"  // Vec3
#include "render/camera.h"  // Camera
#include "scenes/trails.h"  // SceneParticles

extern float trailNoiseA[4096];  // 4096 frand values, filled on the first call
extern int trailNoiseAFilled;
extern SceneParticles sceneATrails;          // heads and trails, rebuilt every frame
extern SceneParticles sceneATendrilSprites;  // the sprites streaming through the tendrils

float sceneARingSize(float t);                 // size factor of the ring particles
float sceneARingFactor(float t);               // m, the factor on the rings' radii
float sceneARingPhase(float t);                // W, the rings' spin angle
int sceneASparkleSize(float t, float* size);   // 1 and the size when the sparkle effect runs
float sceneAPodRadius(float t);                // r: the pod's scale, the sphere the trails end on
float sceneATrailAmp(float t);                 // amp, from the level at t
int sceneAEmitsTrails(float t, float amp);     // whether trails are walked in this frame
int sceneACamera(float t, Camera cameras[5]);  // builds the five cameras, returns the one shown
int sceneASkyBrightness(float t, float* e);    // 1 and the brightness when the sky dome is drawn
float sceneAIntroFade(float t);                // the strip offset the pod's ball fades in with

// Appends the 15 trail heads of frame t to the set (wandering before 1.5, three rings after).
void sceneAHeads(float t, SceneParticles* set);
Vec3 sceneATrailTarget(float t, float r, Vec3 head);  // where the trail of this head ends

// Tendril point k's sprite at t: 1 with its position and size factor when it is shown.
int sceneATendrilSprite(float t, int k, const Vec3* point, Vec3* position, float* sizeFactor);
