// The texture binders: unit parameters from a RenderFlags word, plain modulated binding, and the
// combiner set-ups of the two-texture pair, the four-unit stack and the sprite cross-fade.
// Every binder sets all the state it depends on (no cache) and leaves unit 0 active.
#include "render/texture_units.h"

#include <GL/gl.h>
#include <GL/glext.h>  // the ARB combine and multitexture enums

#include "render/show_assets.h"  // whiteTexture
#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/render_state.h"  // RF_ bits, unitFlagMask, colourWhite

float texGenPlaneS[4] = {1, 0, 0, 0};  // s = object x
float texGenPlaneT[4] = {0, 0, 1, 0};  // t = object z

static void activeUnit(int unit) { glActiveTextureARB(GL_TEXTURE0_ARB + unit); }

static GLint minFilter(RenderFlags f) {
    if (f & RF_NEAREST) return (f & RF_NOMIPMAP) ? GL_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (f & RF_NOMIPMAP) return GL_LINEAR;
    return (f & RF_TRILINEAR) ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

// s and t generated in one mode, r and q never.
static void generateST(GLint mode) {
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_GEN_Q);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, mode);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, mode);
}

// The first generation bit found decides; the eye planes are left as they are.
static void setTexGen(RenderFlags f) {
    if (f & RF_SPHEREMAP) {
        generateST(GL_SPHERE_MAP);
    } else if (f & RF_OBJECTLINEAR) {
        generateST(GL_OBJECT_LINEAR);
        glTexGenfv(GL_S, GL_OBJECT_PLANE, texGenPlaneS);
        glTexGenfv(GL_T, GL_OBJECT_PLANE, texGenPlaneT);
    } else if (f & RF_EYELINEAR) {
        generateST(GL_EYE_LINEAR);
    } else if (f & RF_ENVMAP) {
        generateST(GL_SPHERE_MAP);
    } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_GEN_R);
        glDisable(GL_TEXTURE_GEN_Q);
    }
}

void setTextureParams(RenderFlags flags) {
    RenderFlags f = flags & unitFlagMask;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter(f));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (f & RF_NEAREST) ? GL_NEAREST : GL_LINEAR);
    GLint wrap = (f & RF_CLAMP) ? GL_CLAMP : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    setTexGen(f);
}

// Enables and binds tex on the active unit; the texture's own bits (no mipmaps, envmap) join in.
static void useTexture(const Texture* tex, RenderFlags flags) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tex->name);
    setTextureParams(flags | tex->flags);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colourWhite);
}

// Texture coordinates 0..1 then address the image inside its power-of-two texture.
static void loadTextureScale(const Texture* tex) {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(tex->uScale, tex->vScale, tex->wScale);
    glMatrixMode(GL_MODELVIEW);
}

static void loadTextureIdentity() {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

static void disableUnit(int unit) {
    activeUnit(unit);
    glDisable(GL_TEXTURE_2D);
}

void bindTexture(const Texture* tex, RenderFlags flags) {
    for (int unit = 3; unit >= 1; unit--) disableUnit(unit);
    activeUnit(0);
    glDisable(GL_TEXTURE_1D);
    useTexture(tex, flags);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    loadTextureScale(tex);
}

// --- Combiners -------------------------------------------------------------------------------

static void combineMode() { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB); }

static void combineFunctions(GLint rgb, GLint alpha) {
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, rgb);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA_ARB, alpha);
}

// Argument n (0..2) of both the RGB and the alpha combiner.
static void combineSource(int n, GLint source, GLint rgbOperand, GLint alphaOperand) {
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB + n, source);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA_ARB + n, source);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB + n, rgbOperand);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA_ARB + n, alphaOperand);
}

// The operation a combine word selects; the first bit found wins. GL_REPLACE passes argument 0,
// the previous result, through unchanged.
static GLint combineOperation(RenderFlags combine) {
    if (combine & RF_ADD) return GL_ADD;
    if (combine & RF_MULTIPLY) return GL_MODULATE;
    if (combine & RF_ADDSIGNED) return GL_ADD_SIGNED_ARB;
    if (combine & RF_ALPHA) return GL_INTERPOLATE_ARB;
    return GL_REPLACE;
}

// The alpha channel of a stack unit never interpolates.
static GLint alphaOperation(RenderFlags combine) {
    GLint op = combineOperation(combine);
    return op == GL_INTERPOLATE_ARB ? GL_REPLACE : op;
}

// This unit's texture times the vertex colour: the start of a pair or a stack.
static void modulateByPrimary() {
    combineMode();
    combineFunctions(GL_MODULATE, GL_MODULATE);
    combineSource(0, GL_TEXTURE, GL_SRC_COLOR, GL_SRC_ALPHA);
    combineSource(1, GL_PRIMARY_COLOR_ARB, GL_SRC_COLOR, GL_SRC_ALPHA);
}

// Previous result (argument 0) with this unit's texture (argument 1); an interpolation is
// weighted by the vertex alpha (argument 2).
static void combineWithPrevious(RenderFlags combine) {
    combineMode();
    GLint op = combineOperation(combine);
    combineFunctions(op, op);
    combineSource(0, GL_PREVIOUS_ARB, GL_SRC_COLOR, GL_SRC_ALPHA);
    combineSource(1, GL_TEXTURE, GL_SRC_COLOR, GL_SRC_ALPHA);
    if (op == GL_INTERPOLATE_ARB) combineSource(2, GL_PRIMARY_COLOR_ARB, GL_SRC_ALPHA, GL_SRC_ALPHA);
}

void bindTexturePair(const Texture* tex0, RenderFlags flags0, const Texture* tex1, RenderFlags flags1,
                     RenderFlags combine) {
    disableUnit(3);
    disableUnit(2);
    activeUnit(0);
    useTexture(tex0, flags0);
    if (combine & RF_ALPHA) {  // the vertex alpha weighs the two textures; its RGB is ignored
        combineMode();
        combineFunctions(GL_REPLACE, GL_REPLACE);
        combineSource(0, GL_TEXTURE, GL_SRC_COLOR, GL_SRC_ALPHA);
    } else {
        modulateByPrimary();
    }
    activeUnit(1);
    useTexture(tex1, flags1);
    combineWithPrevious(combine);
    loadTextureScale(tex1);
    activeUnit(0);
    loadTextureScale(tex0);
}

void setCombineUnit(int unit, const Texture* tex, RenderFlags flags, RenderFlags rgbCombine,
                    RenderFlags alphaCombine) {
    activeUnit(unit);
    if (!tex) {  // the next unit combines with the result before this one
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_1D);
        return;
    }
    useTexture(tex, flags);
    combineWithPrevious(rgbCombine);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA_ARB, alphaOperation(alphaCombine));
    loadTextureScale(tex);
}

void bindTextureStack(const Texture* tex0, RenderFlags flags0, const Texture* tex1, RenderFlags flags1,
                      const Texture* tex2, RenderFlags flags2, const Texture* tex3, RenderFlags flags3,
                      RenderFlags combine1, RenderFlags combine2, RenderFlags combine3) {
    activeUnit(0);
    useTexture(tex0, flags0);
    modulateByPrimary();
    loadTextureScale(tex0);
    setCombineUnit(1, tex1, flags1, combine1, combine1);
    setCombineUnit(2, tex2, flags2, combine2, combine2);
    setCombineUnit(3, tex3, flags3, combine3, combine3);
    activeUnit(0);
}

// Frame A (unit 0) x alpha + frame B (unit 1) x (1 - alpha), then the RGB tinted by the vertex
// colour on unit 2. The sprite coordinates address whole frames, so no texture scale is applied.
void bindSpriteBlend(const Texture* tex, RenderFlags flags) {
    activeUnit(0);
    glDisable(GL_TEXTURE_1D);
    useTexture(tex, flags);
    combineMode();
    combineFunctions(GL_REPLACE, GL_REPLACE);
    combineSource(0, GL_TEXTURE, GL_SRC_COLOR, GL_SRC_ALPHA);
    loadTextureIdentity();

    activeUnit(1);
    useTexture(tex, flags);
    combineWithPrevious(RF_ALPHA);
    loadTextureIdentity();

    activeUnit(2);
    useTexture(showAssets.whiteTexture, 0);
    combineMode();
    combineFunctions(GL_MODULATE, GL_REPLACE);
    combineSource(0, GL_PREVIOUS_ARB, GL_SRC_COLOR, GL_SRC_ALPHA);
    combineSource(1, GL_PRIMARY_COLOR_ARB, GL_SRC_COLOR, GL_SRC_ALPHA);
    loadTextureIdentity();

    activeUnit(3);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    activeUnit(0);
}
