// The render-state setter, the default GL state of every frame, the clear of the view and the
// save/restore pair around overlays and effects.
#include "render/render_state.h"

#include <GL/gl.h>
#include <GL/glext.h>  // GL_MULTISAMPLE_ARB, GL_TEXTURE0_ARB

#include "render/show_assets.h"  // showStarted
#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/display.h"  // display
#include "render/camera.h"          // currentTarget, setViewport, setOrtho2D, drawScreenQuad

const float clearBlack[4] = {0, 0, 0, 1};
const float colourWhite[4] = {1, 1, 1, 1};

// Counts the clears after the show starts; never reset, so only the first eight wipe the window.
static int startClearCount = 0;

// Blend factors of the blending bits, in the order they are tested: the first bit set decides.
struct BlendChoice {
    RenderFlags bit;
    GLenum source, destination;
};
static const BlendChoice blendChoices[] = {
    {RF_ADD, GL_ONE, GL_ONE},
    {RF_DARKEN, GL_ZERO, GL_ONE_MINUS_SRC_COLOR},
    {RF_INVERT, GL_ONE_MINUS_DST_COLOR, GL_ZERO},
    {RF_MULTIPLY, GL_ZERO, GL_SRC_COLOR},
    {RF_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {RF_INVDSTALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA},
    {RF_DSTALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},
    {RF_SCREEN, GL_ONE, GL_ONE_MINUS_SRC_COLOR},
};

static void setCulling(RenderFlags f) {
    if (f & RF_NOCULL) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace((f & RF_CULLFRONT) ? GL_FRONT : GL_BACK);
}

static void setDepth(RenderFlags f) {
    if (f & RF_NODEPTH) {
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_FALSE);
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask((f & RF_NODEPTHWRITE) ? GL_FALSE : GL_TRUE);
}

// Blended draws pass the depth test at equal depth, so layers drawn over the same geometry show.
static void setBlending(RenderFlags f) {
    for (const BlendChoice& choice : blendChoices) {
        if (!(f & choice.bit)) continue;
        glEnable(GL_BLEND);
        glBlendFunc(choice.source, choice.destination);
        glDepthFunc(GL_LEQUAL);
        if (choice.bit == RF_ALPHA) {
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GREATER, 0.0f);
        }
        return;
    }
    glDisable(GL_BLEND);
}

void setRenderState(RenderFlags flags) {
    RenderFlags f = flags & stateFlagMask;
    setCulling(f);
    setDepth(f);
    setBlending(f);
    glShadeModel((f & RF_FLAT) ? GL_FLAT : GL_SMOOTH);
    if (f & RF_STENCILDEC) {  // without the bit the stencil state is left as it is
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFFFFFFFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    }
}

static void disableTexGen() {
    glDisable(GL_TEXTURE_GEN_Q);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
}

static void resetEnables() {
    static const GLenum offCaps[] = {GL_COLOR_MATERIAL, GL_DITHER,       GL_LINE_SMOOTH,
                                     GL_POLYGON_SMOOTH, GL_POINT_SMOOTH, GL_SCISSOR_TEST,
                                     GL_STENCIL_TEST,   GL_LINE_STIPPLE, GL_LOGIC_OP};
    for (GLenum cap : offCaps) glDisable(cap);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    for (int plane = 0; plane < 6; plane++) glDisable(GL_CLIP_PLANE0 + plane);
}

static void resetMaterial() {
    static const float black[4] = {0, 0, 0, 1};
    static const float grey[4] = {0.8f, 0.8f, 0.8f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, grey);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
}

void resetRenderState(const float* clearColour) {
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    disableTexGen();  // texture state of the active unit only
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_NORMALIZE);
    glDisable(GL_AUTO_NORMAL);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_ALWAYS, 0.0f);
    resetEnables();
    glColor4f(1, 1, 1, 1);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    resetMaterial();
    if (display.antialias == 1) glEnable(GL_MULTISAMPLE_ARB);
    // The clear still sees the target of the previous drawing; only then is it dropped.
    if (clearColour) clearView(clearColour);
    currentTarget = nullptr;
}

// Every back buffer gets its letterbox bars wiped once the show starts.
static void wipeWindowAtStart() {
    if (showStarted != 1) return;
    int count = startClearCount++;
    if (count > 7) return;
    glViewport(0, 0, display.screenWidth, display.screenHeight);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void clearView(const float* colour) {
    wipeWindowAtStart();
    setViewport();
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (colour == clearBlack) return;  // by address: another (0, 0, 0, 1) record still draws
    pushRenderState();
    setOrtho2D();
    glDisable(GL_FOG);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    drawScreenQuad();
    popRenderState();
}

// Current, point, polygon, polygon stipple, pixel mode, lighting, fog, depth, accumulation,
// stencil, viewport, enable, hint, list and texture. Line, transform, colour-buffer, evaluator and
// scissor are left out, so blend and alpha functions, colour mask and matrix mode survive a pop.
static const GLbitfield savedAttributes = 0x6AFFB;

static void pushMatrixOf(GLenum mode) {
    glMatrixMode(mode);
    glPushMatrix();
}

static void popMatrixOf(GLenum mode) {
    glMatrixMode(mode);
    glPopMatrix();
}

void pushRenderState() {
    glPushAttrib(savedAttributes);
    pushMatrixOf(GL_TEXTURE);  // of the active unit
    pushMatrixOf(GL_PROJECTION);
    pushMatrixOf(GL_MODELVIEW);
}

void popRenderState() {
    glPopAttrib();
    popMatrixOf(GL_TEXTURE);
    popMatrixOf(GL_PROJECTION);
    popMatrixOf(GL_MODELVIEW);
}

void setOverlayState(RenderFlags flags) {
    setRenderState(flags | RF_NOCULL | RF_NODEPTH);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    disableTexGen();
    glShadeModel(GL_SMOOTH);  // overlays are always smooth, even with RF_FLAT in flags
    glDisable(GL_NORMALIZE);
    glDisable(GL_AUTO_NORMAL);
    setOrtho2D();
}

void disableTextureUnits() {
    for (int unit = 3; unit >= 0; unit--) {
        glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glDisable(GL_TEXTURE_2D);
    }
}
