// pallotex: the spectrum ball's skin, a UV-sphere image of hull panels (seams, rivets, vents and
// an equator band of markings). It is signed-added over the lit spectrum grid, so it is centred
// on mid-grey: seams darken, rivets and markings brighten.

#include "generators.h"
#include "noise.h"
#include "signed_images.h"

namespace {
const int POD_W = 512, POD_H = 256;
const int PANELS_U = 32, PANELS_V = 16;  // one panel per 16 x 16 texels, repeating around u

float panelTexel(int x, int y) {
    int pw = POD_W / PANELS_U, ph = POD_H / PANELS_V;
    int px = x / pw, py = y / ph, cx = x % pw, cy = y % ph;
    float k = 0.5f + 0.07f * (hash2(px, py, 701) - 0.5f);
    k += 0.05f * (fbm2(x / 16.0f, y / 16.0f, POD_W / 16, POD_H / 16, 3, 0.5f, 711) - 0.5f);
    if (cx == 0 || cy == 0) k -= 0.22f;                     // seam
    if (cx == 1 || cy == 1) k += 0.06f;                     // lit edge of the seam
    bool rivet = (cx == 3 || cx == pw - 3) && (cy == 3 || cy == ph - 3);
    if (rivet) k += 0.25f;
    float kind = hash2(px, py, 721);
    if (kind < 0.18f && cy >= 5 && cy <= ph - 5 && cx >= 4 && cx <= pw - 4 && (cy & 1) == 0) k -= 0.14f;  // vent
    if (kind > 0.9f && cx >= 5 && cx <= pw - 5 && cy >= 5 && cy <= ph - 5) k += 0.12f;  // light panel
    return k;
}

// The band along the equator: a bright stripe with tick marks every panel.
float equatorBand(int x, int y, float k) {
    int centre = POD_H / 2;
    int d = y - centre;
    if (d >= -3 && d <= 2) return 0.72f + ((x % 16 == 8) ? 0.15f : 0.0f);
    if (d == -4 || d == 3) return 0.3f;
    if ((d == -6 || d == 5) && (x % 8) < 4) return k + 0.18f;
    return k;
}

Picture drawPodSkin() {
    Picture p = newPicture(POD_W, POD_H, {0, 0, 0});
    for (int y = 0; y < POD_H; y++) {
        for (int x = 0; x < POD_W; x++) {
            float k = equatorBand(x, y, panelTexel(x, y));
            setPixel(p, x, y, {k * 0.99f, k, k * 1.02f});
        }
    }
    centreOnMidGrey(p);
    return p;
}
}  // namespace

void drawPodSurface(std::vector<GeneratedImage>& out) {
    out.push_back(finishedImage("pallotex", drawPodSkin(), 90, false));
}
