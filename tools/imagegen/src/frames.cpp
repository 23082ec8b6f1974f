// Outline frames. frame: the glowing outline of a wall (added over the city's walls and shown on
// the roofs). frame2: the face of an orbiting box or street cube, a lit outline around a dark
// panel that the metal reflection is signed-added onto.
#include <algorithm>  // min
#include <cmath>      // exp, fabs

#include "generators.h"
#include "noise.h"

namespace {
const int FRAME_SIZE = 256;

// Distance in texels from the texel's centre to the nearest edge of the texture.
float edgeDistance(int x, int y) {
    float dx = std::min(x + 0.5f, FRAME_SIZE - x - 0.5f);
    float dy = std::min(y + 0.5f, FRAME_SIZE - y - 0.5f);
    return std::min(dx, dy);
}

// True inside the L-shaped corner marks (a band between inner and outer distance, near a corner).
bool inCornerMark(int x, int y, float inner, float outer, float length) {
    float dx = std::min(x + 0.5f, FRAME_SIZE - x - 0.5f);
    float dy = std::min(y + 0.5f, FRAME_SIZE - y - 0.5f);
    bool nearCorner = dx < length && dy < length;
    float e = std::min(dx, dy);
    return nearCorner && e >= inner && e < outer;
}

float line(float e, float at, float width) { return std::exp(-((e - at) / width) * ((e - at) / width)); }

// Thin and saturated: the bloom squares what it is given, so a wide or near-white outline on every
// wall would turn the whole city into a glare.
Picture drawWallFrame() {
    Picture p = newPicture(FRAME_SIZE, FRAME_SIZE, {0, 0, 0});
    Colour core = {0.45f, 0.85f, 1.0f}, glow = {0.04f, 0.3f, 1.0f};
    for (int y = 0; y < FRAME_SIZE; y++) {
        for (int x = 0; x < FRAME_SIZE; x++) {
            float e = edgeDistance(x, y);
            float c = 0.9f * line(e, 1.0f, 1.3f) + 0.3f * line(e, 11, 0.8f);
            float g = 0.22f * std::exp(-e / 4.0f) + 0.02f * std::exp(-e / 30.0f);
            if (inCornerMark(x, y, 4, 8, 40)) c += 0.6f;  // bright corner brackets
            setPixel(p, x, y, added(scaled(core, c), scaled(glow, g)));
        }
    }
    return p;
}

// A dark panel, so that the metal's reflection (signed-added, so it can brighten the panel by half)
// stays below the glare; the rim is a thin warm line.
Picture drawBoxFace() {
    Picture p = newPicture(FRAME_SIZE, FRAME_SIZE, {0, 0, 0});
    Colour panel = {0.07f, 0.08f, 0.12f}, rim = {1.0f, 0.62f, 0.25f}, glow = {0.9f, 0.3f, 0.06f};
    Colour seam = {0.2f, 0.23f, 0.3f};
    for (int y = 0; y < FRAME_SIZE; y++) {
        for (int x = 0; x < FRAME_SIZE; x++) {
            float e = edgeDistance(x, y);
            float u = (x + 0.5f) / FRAME_SIZE - 0.5f, v = (y + 0.5f) / FRAME_SIZE - 0.5f;
            float shade = 1.0f - 0.5f * (u * u + v * v) + 0.08f * (fbm2(u * 8 + 4, v * 8 + 4, 8, 8, 3, 0.5f, 5) - 0.5f);
            Colour c = e < 22 ? scaled(panel, 0.4f) : scaled(panel, shade);
            bool seamLine = ((x & 63) == 0 || (y & 63) == 0) && e > 22;
            if (seamLine) c = mix(c, seam, 0.35f);
            float r = 0.8f * line(e, 0.5f, 1.5f) + 0.5f * line(e, 20, 1.0f);
            if (inCornerMark(x, y, 8, 11, 40)) r += 0.35f;
            c = added(c, scaled(rim, r));
            c = added(c, scaled(glow, 0.1f * std::exp(-std::fabs(e - 20) / 3.0f)));
            setPixel(p, x, y, c);
        }
    }
    return p;
}
}  // namespace

void drawFrames(std::vector<GeneratedImage>& out) {
    out.push_back(finishedImage("frame", drawWallFrame(), 90, true));
    out.push_back(finishedImage("frame2", drawBoxFace(), 90, true));
}
