// Scene A's arithmetic: ring size and spin, the pod radius, the level that starts trails, the
// five cameras and the choice between them, the sky dome brightness, the trail heads and targets
// and the tendril sprites. Double precision throughout; the values kept are floats.
#include <cmath>

#include "assets/analysis.h"  // levelAt
#include "geometry/math.h"  // clamp01
#include "scenes/scene_a.h"

float sceneARingSize(float t) { return (float)clamp01(10.0 - t); }

// The rings close in from 3.25 times their radius before 3 and fly apart from 15 on.
float sceneARingFactor(float t) {
    if (t < 3) return (float)((3.0 - t) * (3.0 - t) + 1);
    if (t < 15) return 1.0f;
    double s = (t - 15.0) * 4;
    return (float)(s * s * 5 + 1);
}

float sceneARingPhase(float t) { return (float)(t * PI * 4); }

// Ramp up to 7, full to 8, ramp down to 10.
int sceneASparkleSize(float t, float* size) {
    if (t >= 3 && t < 7) {
        *size = (float)((t - 3.0) * 0.25);
        return 1;
    }
    if (t >= 7 && t < 8) {
        *size = 1.0f;
        return 1;
    }
    if (t >= 8 && t < 10) {
        *size = (float)(1 - (t - 8.0) * 0.5);
        return 1;
    }
    return 0;
}

// Two notches (to 0 at 9.375 and at 15.125) and half size while the pod is grown.
float sceneAPodRadius(float t) {
    float r = (float)(easeCos((float)(t - 15.0)) * 96.0 + 4);
    if (t >= 9.25 && t < 9.5) r = (float)(r * (1.0 - triWave((float)((t - 9.25) * 8))));
    if (t >= 15 && t < 15.25) r = (float)(r * (1.0 - triWave((float)((t - 15.0) * 8))));
    if (t >= 9.375 && t < 15.125) r = (float)(r * 0.5);
    return r;
}

float sceneATrailAmp(float t) {
    double lvl = clamp01(levelAt(t, 1) * 0.35);
    return (float)std::pow(lvl, 1.5);
}

// No trails while the tendril sprites stream (10 to 14) nor once the crane has risen (15 on).
int sceneAEmitsTrails(float t, float amp) {
    if (t >= 10 && t < 14) return 0;
    if (t >= 15) return 0;
    return amp > 0.05;
}

// The five cameras of the table; camera 4, the crane, is only built from 14 on.
static void buildCameras(float t, Camera cameras[5]) {
    Camera* c = cameras;
    c[0] = defaultCamera(12);
    if (t >= 10) c[0].eye[1] = 6;
    c[0].fov = t < 4 ? 80.0f : 90.0f;

    c[1] = defaultCamera(1);
    setVec(c[1].eye, 28 * std::sin((double)t), 28 * std::cos((double)t), -16);
    setVec(c[1].target, 0, 0, 8);
    c[1].fov = 50;
    c[1].roll = 20;

    c[2] = defaultCamera(8);
    setVec(c[2].eye, 12 * std::sin(2 * PI * t), 5 * std::sin(PI * t), 15 * std::cos(2 * PI * t));
    c[2].fov = t >= 9.5 && t < 10 ? 60.0f : 90.0f;
    c[2].roll = -20;

    c[3] = defaultCamera(8);
    double ex = std::sin(5.28 * t), ey = std::sin(7.29 * t), ez = std::sin(4.58 * t);
    double len = std::sqrt(ex * ex + ey * ey + ez * ez);
    setVec(c[3].eye, ex / len * 16, ey / len * 16, ez / len * 24);
    setVec(c[3].target, 4 * std::sin(3.09 * t), 4 * std::sin(5.83 * t), 4 * std::sin(4.92 * t));
    c[3].fov = 70;
    c[3].roll = (float)(45 * std::sin(PI * t));

    c[4] = defaultCamera(1);
    if (t >= 14) {
        setVec(c[4].eye, 0, 8, -1);
        if (t >= 15) {
            double v = easeCos((float)(t - 15.0));
            c[4].eye[1] = (float)(8 + 792 * v);
            c[4].fov = (float)(50 - 15 * v);
        }
    }
}

// A cut every quarter pattern through cameras 0 to 3; camera 0 alone before 4, camera 2 alone
// from 9.5 to 10, the crane from 14.5 on.
int sceneACamera(float t, Camera cameras[5]) {
    buildCameras(t, cameras);
    int cam = (int)(t * 4.0) % 4;
    if (t < 4) cam = 0;
    if (t >= 14.5) cam = 4;
    if (t >= 9.5 && t < 10) cam = 2;
    return cam;
}

// Fades in from 9 to 10 and out from 14 to 14.5.
int sceneASkyBrightness(float t, float* e) {
    if (t < 9 || t >= 14.5) return 0;
    if (t < 10)
        *e = (float)(0.75 * (t - 9.0));
    else if (t <= 14)
        *e = 0.75f;
    else
        *e = (float)(0.75 * (1 - 2 * (t - 14.0)));
    return 1;
}

float sceneAIntroFade(float t) {
    double f = clamp01((1.25 - t) * 4);
    return (float)(f * f * f);
}

static void appendHead(SceneParticles* set, Vec3 p, float size) {
    int i = set->count++;
    set->positions[i] = p;
    set->sizeFactors[i] = size;
    set->fadeBuffer[i] = 0;
}

// Invisible (size 0): they only start trails. Their row and rotation entries are left as they are.
static void wanderingHeads(float t, SceneParticles* set) {
    double b = (float)(int)(t * 8.0);
    for (int j = 0; j < 15; j++) {
        double x = 20 * std::sin(2.89 * t + b + 53.472 * j -
                                 std::sin(5.5838 * t - 4.812 * j + std::sin(3.288 * t - 2.2349 * j + b)));
        double y = 20 * std::sin(4.63 * t + b + 22.812 * j -
                                 std::sin(3.2248 * t - 6.352 * j + std::sin(4.673 * t - 1.4532 * j + b)));
        double z = 20 * std::sin(6.89 * t + b + 32.453 * j -
                                 std::sin(4.5423 * t - 5.543 * j + std::sin(8.432 * t - 4.4132 * j + b)));
        appendHead(set, Vec3{(float)x, (float)y, (float)z}, 0);
    }
}

// Three rings of five, each turned about its own axis by W and tilted by its index.
static void ringHeads(float t, SceneParticles* set) {
    float m = sceneARingFactor(t);
    float w = sceneARingPhase(t);
    float size = sceneARingSize(t);
    for (int ring = 0; ring < 3; ring++) {
        for (int j = 0; j < 5; j++) {
            float r = (float)((j + 6.0) * m);
            float a = (float)(w + 2 * PI * j / 5);
            float e = (float)(2 * PI * j / 5);
            Vec3 p;
            if (ring == 0) {
                Vec3 v = rotateY(r, 0, 0, a);
                p = rotateZ(v.x, v.y, v.z, e);
            } else if (ring == 1) {
                Vec3 v = rotateZ(0, r, 0, a);
                p = rotateX(v.x, v.y, v.z, e);
            } else {
                Vec3 v = rotateY(0, 0, r, a);
                p = rotateX(v.x, v.y, v.z, e);
            }
            int i = set->count;
            appendHead(set, p, size);
            set->numberBuffer[i] = 0;
            set->rotations[i] = 0;
        }
    }
}

void sceneAHeads(float t, SceneParticles* set) {
    if (t < 1.5f)
        wanderingHeads(t, set);
    else
        ringHeads(t, set);
}

// On the sphere of radius r, in the head's direction nudged by a small wobble.
Vec3 sceneATrailTarget(float t, float r, Vec3 head) {
    double x = head.x + std::sin(7.829 * t), y = head.y + std::sin(9.153 * t), z = head.z + std::sin(5.827 * t);
    double len = std::sqrt(x * x + y * y + z * z);
    if (len == 0) return Vec3{0, 0, 0};  // no direction: the trail ends at the centre
    return Vec3{(float)(r * x / len), (float)(r * y / len), (float)(r * z / len)};
}

// Bright bands travel along the point order; the cloud's y scrolls through z' at 12 units per
// pattern, wrapping every 8, and becomes world z.
int sceneATendrilSprite(float t, int k, const Vec3* point, Vec3* position, float* sizeFactor) {
    float w = (float)(0.5 + 0.5 * std::sin(32.0 * t + 0.005 * k));
    double w5 = (double)w * w * w * w * w;
    if (w5 < 0.25) return 0;
    float z = (float)(6 - std::fmod(12.0 * t + point->y, 8.0));
    *position = Vec3{200 * point->x, 200 * point->z, 200 * z};
    *sizeFactor = (float)(4 * w5 * (1 - 0.16666 * std::fabs(z)));
    return 1;
}
