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

Picture drawWallFrame() {
    Picture p = newPicture(FRAME_SIZE, FRAME_SIZE, {0, 0, 0});
    Colour core = {0.85f, 0.98f, 1.0f}, glow = {0.15f, 0.55f, 1.0f};
    for (int y = 0; y < FRAME_SIZE; y++) {
        for (int x = 0; x < FRAME_SIZE; x++) {
            float e = edgeDistance(x, y);
            float c = line(e, 0, 3.0f) + 0.3f * line(e, 13, 1.3f);
            float g = 0.45f * std::exp(-e / 9.0f) + 0.06f * std::exp(-e / 40.0f);
            if (inCornerMark(x, y, 6, 10, 40)) c += 0.8f;
            setPixel(p, x, y, added(scaled(core, c), scaled(glow, g)));
        }
    }
    return p;
}

Picture drawBoxFace() {
    Picture p = newPicture(FRAME_SIZE, FRAME_SIZE, {0, 0, 0});
    Colour panel = {0.16f, 0.18f, 0.25f}, rim = {1.0f, 0.78f, 0.45f}, glow = {0.95f, 0.4f, 0.12f};
    Colour seam = {0.45f, 0.5f, 0.62f};
    for (int y = 0; y < FRAME_SIZE; y++) {
        for (int x = 0; x < FRAME_SIZE; x++) {
            float e = edgeDistance(x, y);
            float u = (x + 0.5f) / FRAME_SIZE - 0.5f, v = (y + 0.5f) / FRAME_SIZE - 0.5f;
            float shade = 1.0f - 0.5f * (u * u + v * v) + 0.08f * (fbm2(u * 8 + 4, v * 8 + 4, 8, 8, 3, 0.5f, 5) - 0.5f);
            Colour c = e < 22 ? scaled(panel, 0.4f) : scaled(panel, shade);
            bool seamLine = ((x & 63) == 0 || (y & 63) == 0) && e > 22;
            if (seamLine) c = mix(c, seam, 0.35f);
            float r = line(e, 0, 2.5f) + 0.85f * line(e, 20, 1.6f);
            if (inCornerMark(x, y, 8, 16, 56)) r += 0.7f;
            c = added(c, scaled(rim, r));
            c = added(c, scaled(glow, 0.35f * std::exp(-std::fabs(e - 20) / 5.0f)));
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
