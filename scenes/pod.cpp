// The pod element: the grown pod spinning under a scrolling chart over chrome, or the spectrum
// ball in its additive chrome shell; and the spectrum strip texture.
#include "scenes/pod.h"

#include <GL/gl.h>

#include <cmath>    // sin, frexp, ldexp
#include <cstdint>  // uint64_t

#include "render/mesh_draw.h"        // drawMesh
#include "render/render_textures.h"  // updateTexture
#include "render/texture.h"          // Texture
#include "assets/analysis.h"           // envelopeAt, spectrumAt
#include "render/show_assets.h"             // metalEnvTexture, diagramTextures, pallotexTexture, stripTexture
#include "geometry/math.h"           // PI, clamp01
#include "geometry/primitives.h"     // sphereMesh, wrapSphereMesh
#include "render/camera.h"           // the texture-matrix helpers
#include "render/render_state.h"     // RF_ flags
#include "render/texture_units.h"    // bindTexture, bindTexturePair, bindTextureStack
#include "scenes/pod_mesh.h"         // podMesh

unsigned char stripTexels[128][4];

float stripPattern(int i, float patternWeight) {
    // With the show's PI the terms i x PI x 16 and i x PI x 32 are not whole turns.
    double p = std::sin(i * (1.0 / 128) * PI * 32 + i * PI * 16) * std::sin(i * (1.0 / 128) * PI * 8 - i * PI * 32);
    return (float)(clamp01(p) * patternWeight);
}

// b times the double nearest to factor, exactly, truncated: no rounding of the product first.
// The double nearest 0.6 lies just below it, so 255 x 0.6 gives 152, where b * 0.6 in double
// arithmetic would round up to 153 first.
static int truncatedProduct(int b, double factor) {
    int exponent;
    double fraction = std::frexp(factor, &exponent);  // factor = fraction x 2^exponent, fraction in [0.5, 1)
    uint64_t mantissa = (uint64_t)std::ldexp(fraction, 53);
    return (int)(((uint64_t)b * mantissa) >> (53 - exponent));
}

float stripValue(float spectrum, float gain, float offset, float pattern) {
    return (float)(((double)spectrum - 0.05) * gain + offset + pattern);
}

void stripTexel(float value, unsigned char out[4]) {
    int b = !(value >= 0) ? 0 : (value > 1 ? 255 : (int)(value * 255.0));  // NaN gives 0 too
    out[0] = (unsigned char)truncatedProduct(b, 0.4);
    out[1] = (unsigned char)truncatedProduct(b, 0.6);
    out[2] = (unsigned char)b;
    out[3] = (unsigned char)b;
}

void fillSpectrumStrip(float songPos, float gain, float offset, float patternWeight) {
    for (int i = 0; i < 128; i++) {
        float v = stripValue(spectrumAt(songPos, i), gain, offset, stripPattern(i, patternWeight));
        stripTexel(v, stripTexels[i]);
    }
    // The strip texture has no mipmaps, so the upload leaves the texels as they are.
    updateTexture(showAssets.stripTexture, &stripTexels[0][0]);
}

// Growth of the grown pod: in from 9.5 to 10 (below 0 before 9.5), full, out from 14.5.
static float podGrowth(float songPos) {
    if (songPos < 10) return (float)(2.0 * (songPos - 9.5));
    if (songPos < 14.5) return 1.0f;
    return (float)(1.0 - 2.0 * (songPos - 14.5));
}

// Chrome on unit 0, the chart added on unit 1 five times larger, scrolling with the song.
static void drawGrownPod(float songPos, float size) {
    bindTexturePair(showAssets.metalEnvTexture, RF_SPHEREMAP, showAssets.diagramTextures[2], RF_OBJECTLINEAR, RF_ADD);
    scaleTextureMatrix(1, 0.2f, 0.2f, 1.0f);
    translateTextureMatrix(1, -0.5f, (float)(64.0 * songPos), 0.0f);
    glPushMatrix();
    glScalef(size, size, size);
    glRotatef((float)(720.0 * songPos), 0, 0, 1);  // two turns per pattern
    podMesh(songPos, podGrowth(songPos), POD_REBUILD | POD_DRAW);
    glPopMatrix();
}

// A horizontal and a vertical strip added into a grid, pallotex added signed, in a chrome shell.
static void drawSpectrumBall(float songPos, float size, float glow, float fade) {
    fillSpectrumStrip(songPos, glow, fade, 0.0f);
    bindTextureStack(showAssets.stripTexture, RF_NEAREST, showAssets.stripTexture, RF_NEAREST, showAssets.pallotexTexture, 0, nullptr, 0, RF_ADD,
                     RF_ADDSIGNED, 0);
    rotateTextureMatrix(1, 90.0f, 0, 0, 1);
    glPushMatrix();
    glScalef(size, size, size);
    drawMesh(showAssets.sphereMesh, 0);
    glScalef(1.01f, 1.01f, 1.01f);
    bindTexture(showAssets.metalEnvTexture, RF_SPHEREMAP);
    drawMesh(showAssets.wrapSphereMesh, RF_ADD);
    glPopMatrix();
}

void drawPod(float songPos, float scale, float glow, float fade) {
    float size = (float)((1.0 + 0.1 * envelopeAt(songPos, 0)) * scale);
    if (songPos >= 9.375f && songPos < 15.125f)
        drawGrownPod(songPos, size);
    else
        drawSpectrumBall(songPos, size, glow, fade);
}
