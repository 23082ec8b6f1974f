// Sphere-map environments (looked up by the eye-space reflection, GL_SPHERE_MAP): noiseenvi, a
// bright cloudy light multiplied onto the walls and the ground; metalenvi2, dark chrome (a dark
// floor, a dim sky and small sharp light panels) on the pod and its shell; metal, brushed metal signed-added onto
// the boxes and cubes, so centred on mid-grey.
#include <cmath>  // exp, fabs, sin, pow, atan2, asin

#include "directions.h"
#include "generators.h"
#include "noise.h"
#include "signed_images.h"

namespace {
const int ENV_SIZE = 256;

Colour noiseLight(Dir d) {
    float n = fbm3(d.x * 2.5f, d.y * 2.5f, d.z * 2.5f, 5, 0.55f, 601);
    float fine = fbm3(d.x * 9, d.y * 9, d.z * 9, 3, 0.5f, 611);
    float k = 0.5f + 0.16f * d.y + 0.45f * n + 0.1f * fine;
    return {k * 0.9f, k * 0.95f, k * 1.06f};
}

// A rectangular light panel around an azimuth and elevation (radians), soft at its edges.
float lightPanel(Dir d, float azimuth, float elevation, float halfWidth, float halfHeight) {
    float az = std::atan2(d.x, d.z), el = std::asin(d.y < -1 ? -1 : (d.y > 1 ? 1 : d.y));
    float da = std::fabs(az - azimuth);
    if (da > float(M_PI)) da = float(2 * M_PI) - da;
    float inX = 1 - smoothStep(halfWidth * 0.85f, halfWidth, da);
    float inY = 1 - smoothStep(halfHeight * 0.85f, halfHeight, std::fabs(el - elevation));
    return inX * inY;
}

// Dark chrome: it is added over the lit spectrum ball (and is the grown pod's whole base), so most
// of the reflection is a dim room and only a horizon line and a few small panels shine.
Colour chrome(Dir d) {
    Colour c;
    if (d.y > 0) {
        c = mix(Colour{0.14f, 0.16f, 0.22f}, Colour{0.03f, 0.04f, 0.08f}, std::pow(d.y, 0.5f));
    } else {
        float g = std::exp(d.y * 9);  // bright only just below the horizon
        c = mix(Colour{0.01f, 0.008f, 0.01f}, Colour{0.1f, 0.08f, 0.07f}, g);
    }
    c = added(c, scaled(Colour{0.7f, 0.85f, 1.0f}, 0.4f * std::exp(-std::fabs(d.y) * 60)));  // horizon line
    c = added(c, scaled(Colour{1.0f, 0.98f, 0.95f}, 0.8f * lightPanel(d, 0.6f, 0.7f, 0.12f, 0.08f)));
    c = added(c, scaled(Colour{0.6f, 0.8f, 1.0f}, 0.6f * lightPanel(d, -1.9f, 0.45f, 0.05f, 0.16f)));
    c = added(c, scaled(Colour{1.0f, 0.55f, 0.2f}, 0.4f * lightPanel(d, 2.6f, 0.15f, 0.3f, 0.025f)));
    return c;
}

// Kept close to mid-grey: every box face that points the same way shows the same part of this
// reflection, so a wide bright spot would light whole sides of the city at once.
Colour brushedMetal(Dir d) {
    float streak = fbm3(d.x * 2, d.y * 36, d.z * 2, 4, 0.55f, 621);
    float broad = fbm3(d.x * 1.5f, d.y * 1.5f, d.z * 1.5f, 3, 0.5f, 631);
    float k = 0.46f + 0.08f * d.y + 0.12f * (streak - 0.5f) + 0.14f * (broad - 0.5f);
    k += 0.05f * std::sin(d.y * 11 + 3 * broad);
    k += 0.22f * std::exp(-((d.x + 0.45f) * (d.x + 0.45f) + (d.y - 0.55f) * (d.y - 0.55f)) * 30);
    return {k * 0.98f, k, k * 1.03f};
}
}  // namespace

void drawEnvironments(std::vector<GeneratedImage>& out) {
    out.push_back(finishedImage("noiseenvi", renderSphereMap(ENV_SIZE, noiseLight), 90, false));
    out.push_back(finishedImage("metalenvi2", renderSphereMap(ENV_SIZE, chrome), 92, false));
    Picture metal = renderSphereMap(ENV_SIZE, brushedMetal);
    centreOnMidGrey(metal);
    out.push_back(finishedImage("metal", metal, 90, false));
}
