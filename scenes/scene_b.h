// Scene B's state and the pure parts of its frame, factored out of drawSceneB so that they can
// be checked without drawing. All take the scene time t (song position - 15.5).
#pragma once
#include "geometry/math.h"  // Vec3
#include "render/camera.h"  // Camera
#include "scenes/trails.h"  // SceneParticles

constexpr int SCENE_B_CAMERAS = 7;
constexpr int SCENE_B_HEADS = 16;

extern float trailNoiseB[4096];  // 4096 frand values, filled on the first call
extern int trailNoiseBFilled;
extern SceneParticles sceneBTrails;  // heads and trails, rebuilt in every frame that emits

// k drives the orbiting city's sway, s shrinks the pod and lifts camera 5 at the end.
struct SceneBOrbit {
    float k, s;
};
SceneBOrbit sceneBOrbitFactors(float t);

void fillTrailNoiseB();                   // once for the run: 4096 frand draws on the first call
float sceneBSparkleSize(float t);         // the saw-tooth of the second half of every quarter
void sceneBCameras(float t, Camera cameras[SCENE_B_CAMERAS]);  // the seven cameras of frame t
int sceneBCamera(float t);                // which of them is shown
float sceneBCityFlash(float t);           // fl, the growing city's sway from the flash at 8

// One flash sphere: x the window's own ramp, lum its brightness, size its scale.
struct FlashSphere {
    float x, lum, size;
};
int sceneBFlashSphere(float t, FlashSphere* sphere);  // 1 when a flash window is open
float sceneBSpaceBrightness(float t);                 // the space dome from 10 on

// The spectrum column from 7.5 on: a1 grows it, b1 flashes it, w adds the grid pattern.
struct SpectrumColumn {
    float a1, b1, w;
};
SpectrumColumn sceneBColumn(float t);
float sceneBCityScale(float songPos);  // fo: the city shrinks away in the song's last half pattern
float sceneBSpin(float t);             // degrees the orbiting levels turn by, from 11 on

// Whether trails are walked and the q their sprites are sized by. From 10 to 14.5 this draws
// q from the shared generator (one frand); elsewhere it reads the level and draws nothing.
struct SceneBEmission {
    int emit;
    float q;
};
SceneBEmission sceneBEmission(float t, float songPos);
Vec3 sceneBHead(float t, int j);  // head j of the ring of sixteen
// From 8 on: the emission rule, then sixteen heads and their trails into sceneBTrails. Returns
// whether particles are drawn; *size is their sprite size.
int sceneBBuildTrails(float t, float songPos, float* size);
