// The show's script: picks the scene for the song position and lays the show-wide overlays over
// it (outro, flashes, glow, grid), runs the bloom and draws the titles and credits.
#include "core/timeline.h"

#include <GL/gl.h>

#include <cmath>    // fmod
#include <cstring>  // strlen, memcpy

#include "render/render_textures.h"  // TextureChain
#include "assets/analysis.h"           // envelopeAt
#include "render/show_assets.h"             // chainA, screenCopyTexture, vastelTexture, gridTexture, showFont
#include "geometry/math.h"           // frand, irand
#include "render/bloom.h"            // bloomPass, compositeChain
#include "render/camera.h"           // fillAlpha, currentTarget
#include "render/font.h"             // drawText, textWidth, drawScreenImage, drawScreenImageScaled
#include "render/render_state.h"     // colourWhite, RF_ADD, RF_MULTIPLY, RF_ALPHA
#include "scenes/scene.h"            // drawIntroOutro, drawSceneA, drawSceneB, SCENE_COPY

static float fracOf(float p) { return (float)fmod((double)p, 1.0); }

// The scenes in song order: a row draws from its start until the next row's, handed its time
// since `timeZero`. The first row has no start: everything below the second row's is the intro.
struct SceneRow {
    float start;
    float timeZero;
    void (*draw)(float t, float songPos, int flags, Texture* target);
};
static const SceneRow sceneTable[] = {
    {0.0f, 0.0f, drawIntroOutro},  // SHOW_INTRO
    {1.0f, 0.0f, drawSceneA},      // SHOW_SCENE_A
    {15.5f, 15.5f, drawSceneB},    // SHOW_SCENE_B
};
static const int sceneRowCount = (int)(sizeof sceneTable / sizeof sceneTable[0]);

FrameScript frameScriptAt(float p) {
    FrameScript script;
    script.intro = p < 1.0f ? 1 : 0;
    script.outro = p >= 30.0f ? 1 : 0;
    script.scene = 0;
    while (script.scene + 1 < sceneRowCount && p >= sceneTable[script.scene + 1].start) script.scene++;
    script.sceneTime = p - sceneTable[script.scene].timeZero;  // exact: p itself where the zero is 0
    return script;
}

float flashAt(float p) {
    float flash = 0;
    for (int i = 0; i < FLASH_BREAKPOINTS; i++) {
        float start = flashBreakpoints[i];
        float next = flashBreakpoints[(i + 1) % FLASH_BREAKPOINTS];
        if (!(start <= p && (p < next || i == FLASH_BREAKPOINTS - 1))) continue;
        flash = (float)(flash + clamp01(1.0 - 4.0 * ((double)p - start)));
    }
    return flash;
}

float glowAt(float flash, float envelope, int intro, float r) {
    return (float)(0.3 * flash * flash + 0.06 * envelope + intro * (0.015 + 0.015 * r));
}

float outroFadeAt(float p) { return (float)clamp01(2.0 * ((double)p - 30.0)); }

int scrambleCount(int n, float k) { return (int)(n * clamp01(k)); }

void scrambleText(char* text, float k) {
    int n = (int)strlen(text);
    for (int i = scrambleCount(n, k); i < n; i++) text[i] = (char)('a' + irand() % 25);
}

float titleAlpha(float p) { return (float)clamp01(4.0 - 4.0 * fracOf(p)); }

// A title reveals over the first quarter of its pattern.
static OverlayLine titleLine(const char* text, float size, float y, float p, float start) {
    return OverlayLine{text, 0, y, size, 1, p < start + 0.25f ? 1 : 0, (float)(4.0 * ((double)p - start))};
}

int titleLinesAt(float p, OverlayLine lines[2]) {
    if (p >= 2.0f && p < 3.0f) {
        float s = (float)(0.1 + 0.1 * ((double)p - 2));
        lines[0] = titleLine("tavrolumines", s, 0, p, 2.0f);
        return 1;
    }
    if (p >= 3.0f && p < 4.0f) {
        double grow = 0.1 + 0.1 * ((double)p - 3);
        float upper = (float)(0.6 * grow);
        float lower = (float)(0.8 * grow);
        lines[0] = titleLine("tvl-02:", upper, (float)(0.5 * upper + 0.05), p, 3.0f);
        lines[1] = titleLine("pavronic lume-ora", lower, (float)(-0.05 - 0.5 * lower), p, 3.0f);
        return 2;
    }
    return 0;
}

// Caption from the start of the pattern, name from its first eighth; each reveals over an eighth.
static int creditPair(float p, float start, const char* caption, const char* name, OverlayLine lines[2]) {
    double since = (double)p - start;
    lines[0] = OverlayLine{caption, -0.85f, -0.65f, 0.07f, 0, p < start + 0.125f ? 1 : 0, (float)(8.0 * since)};
    if (fracOf(p) < 0.125f) return 1;
    lines[1] = OverlayLine{name, -0.85f, -0.85f, 0.0825f, 0, p < start + 0.25f ? 1 : 0,
                           (float)(8.0 * (since - 0.125))};
    return 2;
}

int creditLinesAt(float p, OverlayLine lines[2]) {
    if (p >= 4.0f && p < 5.0f) return creditPair(p, 4.0f, "music", "ulm posk da vereq", lines);
    if (p >= 5.0f && p < 6.0f) return creditPair(p, 5.0f, "visuals", "torrivel ank", lines);
    return 0;
}

// The text is copied first: the scramble overwrites the copy, never the script's text.
static void drawOverlayLine(const OverlayLine& line) {
    char text[32];
    size_t n = strlen(line.text);
    if (n >= sizeof text) n = sizeof text - 1;
    memcpy(text, line.text, n);
    text[n] = 0;
    float x = line.x;
    if (line.centred) x = (float)(-0.275 * textWidth(showAssets.showFont, line.size, 1.0f, "%s", line.text));
    if (line.scramble) scrambleText(text, line.k);
    drawText(showAssets.showFont, x, line.y, 0, 0, line.size, 1.0f, 0, nullptr, RF_ALPHA, "%s", text);
}

static void drawScene(const FrameScript& script, float p, Texture* target) {
    sceneTable[script.scene].draw(script.sceneTime, p, 0, target);
}

// The captured outro is added over Scene B, with the texture glow rising over half a pattern.
static void drawOutroOverlay(float p) {
    float f = outroFadeAt(p);
    float r = frand();
    drawScreenImage(showAssets.vastelTexture, (float)((0.02 + 0.02 * r) * f), RF_ADD);
    drawScreenImageScaled(showAssets.screenCopyTexture, 1.0f, 1, -1, 1, RF_ADD);
}

static void drawFlashAndGlow(float p, int intro) {
    float flash = flashAt(p);
    float e = envelopeAt(p, 0);
    float r = frand();  // drawn every frame, whether the intro uses it or not
    drawScreenImage(showAssets.vastelTexture, glowAt(flash, e, intro, r), RF_ADD);
}

static void drawGrid() { drawScreenImageScaled(showAssets.gridTexture, 1.0f, 1, -1, 1, RF_MULTIPLY); }

static void drawBloom(int intro) {
    fillAlpha(1.0f, 0);
    bloomPass(showAssets.chainA, 1 - intro, 2.0f, 5, colourWhite);
    currentTarget = nullptr;
    compositeChain(showAssets.chainA, 1.0f, 0);
}

static void drawTitles(float p) {
    OverlayLine lines[2];
    int count = titleLinesAt(p, lines);
    for (int i = 0; i < count; i++) {
        glColor4f(1, 1, 1, titleAlpha(p));
        drawOverlayLine(lines[i]);
    }
}

static void drawCredits(float p) {
    OverlayLine lines[2];
    int count = creditLinesAt(p, lines);
    for (int i = 0; i < count; i++) drawOverlayLine(lines[i]);
}

void drawTextOverlays(float p) {
    drawTitles(p);
    glColor4f(1, 1, 1, 1);
    drawCredits(p);
}

void drawTimeline(float p) {
    Texture* target = showAssets.chainA->levels;
    FrameScript script = frameScriptAt(p);
    if (script.outro) drawIntroOutro(p - 30.0f, p, SCENE_COPY, showAssets.screenCopyTexture);
    drawScene(script, p, target);
    if (script.outro) drawOutroOverlay(p);
    drawFlashAndGlow(p, script.intro);
    if (!script.intro) drawGrid();
    drawBloom(script.intro);
    if (script.intro) drawGrid();
    drawTextOverlays(p);
}
