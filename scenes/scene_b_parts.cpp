// Scene B's arithmetic: the orbit factors, the sparkle saw-tooth, the seven cameras and the
// choice between them, the city's flash, the flash spheres, the space dome's brightness, the
// spectrum column, the city's shrink and spin. Double precision throughout; the values kept are
// floats.
#include <cmath>  // sin, cos, fmod, pow, sqrt

#include "geometry/math.h"  // clamp01
#include "scenes/scene_b.h"

SceneBOrbit sceneBOrbitFactors(float t) {
    SceneBOrbit o;
    o.k = (float)(3 * clamp01((t - 10.0) * 0.25));
    o.s = 1.0f;
    if (t >= 14.5f) {
        o.k = (float)(o.k * easeCos((float)(1 - (t - 14.5))));
        o.s = (float)(1 - easeCos((float)(t - 14.5)));
    }
    return o;
}

// 0 for the first half of every quarter pattern, rising to 1 over the second; 0 before 2,
// where fmod is negative.
float sceneBSparkleSize(float t) { return (float)clamp01(2 * (std::fmod(4 * (t - 2.0), 1.0) - 0.5)); }

// The scene's cameras see as far as the space dome: near 1, far 8000 unless a camera says more.
static Camera sceneCamera(float distance, float fov) {
    Camera c = defaultCamera(distance);
    c.zNear = 1;
    c.zFar = 8000;
    c.fov = fov;
    return c;
}

// High above, stepping back every quarter pattern; from 2 a spiral out and up.
static Camera openingCrane(float t) {
    Camera c = sceneCamera(1, 35);
    if (t < 2) {
        setVec(c.eye, 0, 800, 300 * (double)(int)(4.0 * t) + 1);
        setVec(c.target, 0, 0, 0);
        return c;
    }
    double e = t - 2.0, r = 660 * e + 150, h = e / 2, theta = 2 * h * h * h * h;
    setVec(c.eye, r * std::sin(theta), 40 * e * e + 50, r * std::cos(theta));
    setVec(c.target, 0, 100, 0);
    return c;
}

// Its target moves on the diagonal x = z.
static Camera wideSwing(float t) {
    Camera c = sceneCamera(1, 35);
    double b2 = (float)(int)(2.0 * t);
    setVec(c.eye, 1024 * std::sin(1.17289 * t + b2), 150 * std::sin(1.827 * t + b2) + 300,
           1024 * std::cos(1.83718 * t + b2));
    double d = 256 * std::sin(2.17289 * (t + 0.5));
    double y = t < 8 ? 100 * std::sin(PI * t + b2) : 50 * std::sin(PI * t + b2) + 100;
    setVec(c.target, d, y, d);
    return c;
}

// Falls from 1000 away towards the city; only defined from 7.5, where its ramp starts.
static Camera fallingCrane(float t) {
    if (t < 7.5f || t >= 8.5f) return sceneCamera(1, 35);
    double r = 2 * (t - 7.5);
    double u = clamp01(std::pow(r, 0.75));
    double d = 1000 - 700 * u - 200 * (t - 7.5);
    Camera c = sceneCamera((float)d, (float)(35 + 50 * std::fmin(r * r, 1.0)));
    setVec(c.eye, 0, 3 * d, -d);
    setVec(c.target, 0, 50, 0);
    return c;
}

// Orbits wide, its height jumping between below and above every quarter pattern.
static Camera orbitView(float t) {
    Camera c = sceneCamera(1, 80);
    c.zFar = 12000;
    double b4 = (float)(int)(4.0 * t);
    double r = 100 * std::sin(3.279 * t) + 500;
    double y = std::fmod(2.0 * t, 1.0) < 0.5 ? -1200 : 1000;
    setVec(c.eye, r * std::sin(2.248 * PI * t + b4), y, r * std::cos(1.383 * PI * t + b4));
    c.roll = (float)(60 * std::sin(PI * t));
    return c;
}

// Swoops down from high above at 10, widening; only defined from 10.
static Camera swoop(float t) {
    if (t < 10 || t >= 10.75f) return sceneCamera(1, 35);
    double r = 2 * (t - 10.0);
    double p = std::sqrt(r);
    Camera c = sceneCamera(1, (float)(20 + 70 * easeCos((float)(r * r * r))));
    setVec(c.eye, 0, 3000 - 2800 * p, 1000 - 500 * p);
    return c;
}

// From below, rising to the level of the pod as s goes to 1.
static Camera viewFromBelow(float s) {
    Camera c = sceneCamera(130, 70);
    c.zFar = 12000;
    setVec(c.eye, 0, -1000.0 * s, -130);
    return c;
}

// Looks at the point its own path reaches 0.05 patterns later, at ground level, a little closer in.
static Camera lookAhead(float t) {
    Camera c = sceneCamera(1, 30);
    setVec(c.eye, 500 * std::sin(1.948 * t), 1000, 500 * std::sin(2.2842 * t));
    double ahead = t + 0.05;
    setVec(c.target, 480 * std::sin(1.948 * ahead), 0, 480 * std::sin(2.2842 * ahead));
    return c;
}

void sceneBCameras(float t, Camera cameras[SCENE_B_CAMERAS]) {
    cameras[0] = openingCrane(t);
    cameras[1] = wideSwing(t);
    cameras[2] = fallingCrane(t);
    cameras[3] = orbitView(t);
    cameras[4] = swoop(t);
    cameras[5] = viewFromBelow(sceneBOrbitFactors(t).s);
    cameras[6] = lookAhead(t);
}

// The later rules override the earlier ones: 7.5 - 8.5 comes after 8.25 - 9.
int sceneBCamera(float t) {
    if (t < 4) return 0;
    int cam = std::fmod(2.0 * t, 1.0) >= 0.5 ? 1 : 6;
    if (t >= 8.25f && t < 9) cam = 1;
    if (t >= 7.5f && t < 8.5f) cam = 2;
    if (t >= 10 && t < 10.75f) cam = 4;
    if (t >= 10.75f) cam = 3;
    if (t >= 14.5f) cam = 5;
    return cam;
}

// Rises over an eighth of a pattern from 8, then decays over one pattern.
float sceneBCityFlash(float t) {
    if (t < 8) return 0.0f;
    if (t < 8.125f) return (float)((t - 8.0) * 8);
    return (float)clamp01(1 - (t - 8.125));
}

static void flashWindow(float t, double start, double gain, FlashSphere* sphere) {
    double x = (t - start) * 4;
    sphere->x = (float)x;
    sphere->lum = (float)((1 - x) * gain);
    sphere->size = (float)((10 * std::sqrt(x) + 1) * 100);
}

int sceneBFlashSphere(float t, FlashSphere* sphere) {
    if (t >= 8 && t < 8.25f)
        flashWindow(t, 8.0, 1.0, sphere);
    else if (t >= 10 && t < 10.25f)
        flashWindow(t, 10.0, 0.5, sphere);
    else if (t >= 10.25f && t < 10.5f)
        flashWindow(t, 10.25, 0.5, sphere);
    else
        return 0;
    return 1;
}

float sceneBSpaceBrightness(float t) {
    double fade = t < 14 ? 1.0 : clamp01(1 - (t - 14.0));
    return (float)(0.666 * fade);
}

// Dim and growing from 7.5, a full flash at 8 fading by 8.25, the grid pattern from 8 to 10.5.
SpectrumColumn sceneBColumn(float t) {
    double b = clamp01((8.25 - t) * 4);
    SpectrumColumn c;
    c.a1 = (float)clamp01(2 * (t - 7.5));
    c.b1 = (float)(b * b * b);
    c.w = t >= 8 && t < 10.5f ? 1.0f : 0.0f;
    if (t < 8)
        c.b1 = 0;
    else
        c.a1 = 1;
    return c;
}

float sceneBCityScale(float songPos) { return (float)std::sqrt(clamp01(2 * (31.5 - songPos))); }

float sceneBSpin(float t) { return t < 11 ? 0.0f : (float)(std::pow(t - 11.0, 1.2) * 180); }
