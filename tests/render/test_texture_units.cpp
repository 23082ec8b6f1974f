// The texture binders on a real context: unit parameters, which units are on, the combiner set-up
// read back from GL, the texture matrices, and the pixels the combinations produce.
#include <GL/gl.h>
#include <GL/glext.h>  // ARB combine and multitexture enums
#include <gtest/gtest.h>

#include <algorithm>  // copy
#include <array>
#include <string>
#include <vector>

#include "render/show_assets.h"  // whiteTexture
#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/camera.h"  // drawScreenQuad
#include "render/render_state.h"
#include "render/texture_units.h"
#include "support/gl_test.h"

// These tests drive the texture binders and setCombineUnit on a live GL context, then check the
// outcome from two sides: values read back with the small query helpers and, where textures are
// combined, one pixel of a drawn quad. A test usually first leaves foreign settings on the units,
// so that a setting the binder does not write shows up as a mismatch. The query helpers read
// whichever unit is active, and some of them end by selecting unit 0, so checks on the active unit
// have to come before those. The fixtures own the textures and put the shared globals and the
// units back afterwards.
static bool isOn(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

// The buffer has room for four values because some GL queries write more than one; the first is
// what callers compare.
static GLint getInt(GLenum name) {
    GLint value[4] = {};
    glGetIntegerv(name, value);
    return value[0];
}

// Filters and wrap modes belong to the texture object, so the texture in question must be bound on
// the active unit before this is called.
static GLint texParam(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// The environment belongs to the unit and not to the texture: call activeUnit first, or the answer
// describes whichever unit was left active.
static GLint envParam(GLenum name) {
    GLint value = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, name, &value);
    return value;
}

static std::array<float, 4> envColour() {
    std::array<float, 4> c{};
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c.data());
    return c;
}

// GL keeps the mode even while generation is switched off, so this value means something only
// together with the GL_TEXTURE_GEN_S or GL_TEXTURE_GEN_T switch.
static GLint genMode(GLenum coord) {
    GLint mode = 0;
    glGetTexGeniv(coord, GL_TEXTURE_GEN_MODE, &mode);
    return mode;
}

static std::array<float, 4> objectPlane(GLenum coord) {
    std::array<float, 4> p{};
    glGetTexGenfv(coord, GL_OBJECT_PLANE, p.data());
    return p;
}

// Works because the GL_TEXTUREn_ARB values are consecutive. The selection stays in force, so
// callers that go on to draw or test other units must go back to unit 0 themselves.
static void activeUnit(int unit) { glActiveTextureARB(GL_TEXTURE0_ARB + unit); }

// GL keeps one texture matrix per unit. Unit 0 is active on return whatever was active before,
// which would hide a wrong active unit if that were checked afterwards.
static std::array<float, 16> textureMatrixOf(int unit) {
    activeUnit(unit);
    std::array<float, 16> m{};
    glGetFloatv(GL_TEXTURE_MATRIX, m.data());
    activeUnit(0);
    return m;
}

// A pure diagonal reads the same by rows and by columns, so GL's column-major order needs no care
// here. A leftover translation would sit in elements 12 to 14 and break the equality.
static std::array<float, 16> scaleMatrix(float x, float y, float z) {
    return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
}

// Like textureMatrixOf, this ends with unit 0 active, so read GL_ACTIVE_TEXTURE_ARB before calling
// it.
static bool unitEnabled(int unit, GLenum target = GL_TEXTURE_2D) {
    activeUnit(unit);
    bool on = isOn(target);
    activeUnit(0);
    return on;
}

// A texture made here with one level only (so it samples without mipmaps); the record is filled
// by hand with the scales the loader would give a smaller image inside it.
static Texture makeTexture(int width, int height, const std::vector<unsigned char>& rgba, float uScale,
                           float vScale, RenderFlags flags) {
    // The name starts as 0 and is filled in by glGenTextures on the next line. The caller owns the
    // GL texture and has to delete it.
    Texture tex = {0, uScale, vScale, 1.0f, width, height, flags};
    glGenTextures(1, &tex.name);
    glBindTexture(GL_TEXTURE_2D, tex.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // No filter is set here, and GL's default minifying filter wants mipmaps. With level 0 alone
    // the texture is incomplete until a binder sets a filter without them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

static Texture solidTexture(unsigned char r, unsigned char g, unsigned char b, unsigned char a, float uScale,
                            float vScale) {
    // Four equal texels make a 2 x 2 image, so the sampled colour does not depend on the
    // coordinates, the scale or the filter. Pixel tests can then give each texture its own scale
    // without changing the expected colours.
    std::vector<unsigned char> rgba;
    for (int i = 0; i < 4; i++) rgba.insert(rgba.end(), {r, g, b, a});
    // RF_NOMIPMAP has to be in the record: the binders merge it into their own flags, and without
    // it this one-level texture would be sampled as incomplete.
    return makeTexture(2, 2, rgba, uScale, vScale, RF_NOMIPMAP);
}

static std::array<int, 4> centrePixel() {
    std::vector<unsigned char> p = readPixels(320, 240, 1, 1);
    return {p[0], p[1], p[2], p[3]};
}

// The margin of 3 absorbs the rounding of up to four combiner stages and of the 8-bit framebuffer.
// Expected values in the tables may therefore drop fractions, as with 64.5 written as 64.
static void expectPixelNear(const std::array<int, 4>& actual, const std::array<int, 4>& expected) {
    for (int i = 0; i < 4; i++) EXPECT_NEAR(actual[i], expected[i], 3) << "channel " << i;
}

// Draws the picture with the bound units and no blending, so the framebuffer holds the combiner
// output itself.
static std::array<int, 4> drawWithColour(float r, float g, float b, float a) {
    // No expected pixel in the tables is (0, 0, 0, 0), so a draw that misses the centre fails
    // instead of passing by chance.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // This becomes the combiners' primary colour: its RGB tints, and its alpha is the weight of
    // the cross-fades.
    glColor4f(r, g, b, a);
    drawScreenQuad();
    return centrePixel();
}

class TextureUnits : public ::testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        resetRenderState(nullptr);
        setOverlayState(0);  // 2D, no depth, no blending; the alpha test passes everything
        savedWhite = showAssets.whiteTexture;
        white = solidTexture(255, 255, 255, 255, 1, 1);
        showAssets.whiteTexture = &white;
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        showAssets.whiteTexture = savedWhite;
        glDeleteTextures(1, &white.name);
        for (int unit = 3; unit >= 0; unit--) {
            activeUnit(unit);
            glDisable(GL_TEXTURE_1D);
            glDisable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, 0);
            glMatrixMode(GL_TEXTURE);
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
        }
        resetRenderState(nullptr);
    }
    Texture white{};
    Texture* savedWhite = nullptr;
};

// --- setTextureParams ----------------------------------------------------------------------

struct ParamCase {
    const char* name;
    RenderFlags flags;
    GLint minFilter, magFilter, wrap;
    GLint gen;  // 0: no generation
    // True if the globals texGenPlaneS and texGenPlaneT must have been loaded into GL; false
    // demands that the planes already there stay untouched.
    bool planesSet;
};

// Rows with two competing bits fix the order of precedence: sphere map, object linear, eye linear,
// envmap. RF_SPHEREMAP and RF_ENVMAP give the same GL mode and differ in rank: RF_EYELINEAR with
// RF_ENVMAP ends as GL_EYE_LINEAR.
static const ParamCase paramCases[] = {
    {"zero: not trilinear", 0, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, 0, false},
    {"trilinear", RF_TRILINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, 0, false},
    {"no mipmap beats trilinear", RF_NOMIPMAP | RF_TRILINEAR, GL_LINEAR, GL_LINEAR, GL_REPEAT, 0, false},
    {"nearest", RF_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_REPEAT, 0, false},
    {"trilinear acts only with linear", RF_NEAREST | RF_TRILINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST,
     GL_REPEAT, 0, false},
    {"nearest without mipmaps", RF_NEAREST | RF_NOMIPMAP, GL_NEAREST, GL_NEAREST, GL_REPEAT, 0, false},
    {"clamp", RF_CLAMP, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_CLAMP, 0, false},
    {"sphere map", RF_SPHEREMAP, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, GL_SPHERE_MAP, false},
    {"sphere map beats object linear", RF_SPHEREMAP | RF_OBJECTLINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR,
     GL_REPEAT, GL_SPHERE_MAP, false},
    {"object linear", RF_OBJECTLINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, GL_OBJECT_LINEAR, true},
    {"object linear beats eye linear", RF_OBJECTLINEAR | RF_EYELINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR,
     GL_REPEAT, GL_OBJECT_LINEAR, true},
    {"eye linear", RF_EYELINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, GL_EYE_LINEAR, false},
    {"eye linear beats envmap", RF_EYELINEAR | RF_ENVMAP, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT,
     GL_EYE_LINEAR, false},
    {"envmap", RF_ENVMAP, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, GL_SPHERE_MAP, false},
    {"render-state bits ignored", RF_ADD | RF_ALPHA | RF_NOCULL | RF_ADDSIGNED, GL_LINEAR_MIPMAP_NEAREST,
     GL_LINEAR, GL_REPEAT, 0, false},
};

// Differs from GL's default planes and from the planes the test installs, so an unwanted write is
// noticed. The numbers are exact in binary, which allows comparison with ==.
static const std::array<float, 4> sentinelPlane = {0.5f, 0.25f, 0.125f, 2};

TEST_F(TextureUnits, ParamsFollowTheUnitBits) {
    // setTextureParams receives just the flag word of the row, so the flags in this record play no
    // part.
    Texture tex = solidTexture(10, 20, 30, 255, 1, 1);
    // Effects rewrite the planes (the city growth's are x and y): whatever is in them then is
    // used. The test writes its own and gives the old ones back.
    std::array<float, 4> oldS, oldT;
    std::copy(texGenPlaneS, texGenPlaneS + 4, oldS.begin());
    std::copy(texGenPlaneT, texGenPlaneT + 4, oldT.begin());
    // The two planes differ, so swapping S and T would fail. The second one takes z instead of
    // GL's default y, which proves that the globals were read.
    const std::array<float, 4> planeS = {0.75f, 0, 0, 0}, planeT = {0, 0, 1, 0};
    std::copy(planeS.begin(), planeS.end(), texGenPlaneS);
    std::copy(planeT.begin(), planeT.end(), texGenPlaneT);
    for (const ParamCase& c : paramCases) {
        SCOPED_TRACE(c.name);
        glBindTexture(GL_TEXTURE_2D, tex.name);
        // All four switches start on, so a row without generation passes only if they were really
        // turned off. R and Q must end up off in every row.
        for (GLenum cap : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) glEnable(cap);
        for (GLenum coord : {GL_S, GL_T}) {
            // No row expects this mode, so a generating row cannot pass on a value left by the row
            // before.
            glTexGeni(coord, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP_ARB);
            glTexGenfv(coord, GL_OBJECT_PLANE, sentinelPlane.data());
        }
        setTextureParams(c.flags);
        EXPECT_EQ(texParam(GL_TEXTURE_MIN_FILTER), c.minFilter);
        EXPECT_EQ(texParam(GL_TEXTURE_MAG_FILTER), c.magFilter);
        EXPECT_EQ(texParam(GL_TEXTURE_WRAP_S), c.wrap);
        EXPECT_EQ(texParam(GL_TEXTURE_WRAP_T), c.wrap);
        EXPECT_EQ(isOn(GL_TEXTURE_GEN_S), c.gen != 0);
        EXPECT_EQ(isOn(GL_TEXTURE_GEN_T), c.gen != 0);
        EXPECT_FALSE(isOn(GL_TEXTURE_GEN_R));
        EXPECT_FALSE(isOn(GL_TEXTURE_GEN_Q));
        if (c.gen) {
            EXPECT_EQ(genMode(GL_S), c.gen);
            EXPECT_EQ(genMode(GL_T), c.gen);
        }
        // Plain object linear expects (0.75, 0, 0, 0) for S and (0, 0, 1, 0) for T. A sphere map
        // row that also carries RF_OBJECTLINEAR must leave the sentinel, since the losing bit may
        // not load planes either.
        EXPECT_EQ(objectPlane(GL_S), c.planesSet ? planeS : sentinelPlane);
        EXPECT_EQ(objectPlane(GL_T), c.planesSet ? planeT : sentinelPlane);
    }
    // The planes are globals that outlive the test. The checks above are EXPECTs, which do not
    // return early, so a failed row still gets to this restore.
    std::copy(oldS.begin(), oldS.end(), texGenPlaneS);
    std::copy(oldT.begin(), oldT.end(), texGenPlaneT);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &tex.name);
}

// The binders OR the texture's own bits in: a one-level texture never samples mipmaps.
TEST_F(TextureUnits, NoMipmapCarriedByTheTextureHoldsInEveryBinder) {
    // This texture also has one level, but its flags are cleared so that it may receive a mipmap
    // filter. It is bound and queried here, not drawn.
    Texture plain = solidTexture(10, 20, 30, 255, 1, 1);
    plain.flags = 0;
    Texture single = solidTexture(10, 20, 30, 255, 1, 1);  // flags RF_NOMIPMAP
    // Each entry places the first argument on the unit under test with RF_TRILINEAR and fills the
    // other units, if there are any, with the second. The lambdas capture nothing, so they convert
    // to plain function pointers.
    struct { const char* name; void (*bind)(const Texture*, const Texture*); } binders[] = {
        {"bindTexture", [](const Texture* t, const Texture*) { bindTexture(t, RF_TRILINEAR); }},
        {"bindTexturePair, unit 0", [](const Texture* t, const Texture* o) { bindTexturePair(t, RF_TRILINEAR, o, 0, 0); }},
        {"bindTexturePair, unit 1", [](const Texture* t, const Texture* o) { bindTexturePair(o, 0, t, RF_TRILINEAR, 0); }},
        {"bindTextureStack, unit 3",
         [](const Texture* t, const Texture* o) { bindTextureStack(o, 0, o, 0, o, 0, t, RF_TRILINEAR, 0, 0, 0); }},
        {"bindSpriteBlend", [](const Texture* t, const Texture*) { bindSpriteBlend(t, RF_TRILINEAR); }},
    };
    for (const auto& b : binders) {
        SCOPED_TRACE(b.name);
        // The call asks for RF_TRILINEAR and the texture adds RF_NOMIPMAP, which outranks it:
        // GL_LINEAR results.
        b.bind(&single, &plain);
        // The filter is stored in the texture object, so binding it again on unit 0 reads back
        // what was set through unit 1 or 3.
        glBindTexture(GL_TEXTURE_2D, single.name);
        EXPECT_EQ(texParam(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        // With the roles swapped, the RF_NOMIPMAP of the neighbouring texture must not leak into
        // this one, which keeps the trilinear filter.
        b.bind(&plain, &single);
        glBindTexture(GL_TEXTURE_2D, plain.name);
        EXPECT_EQ(texParam(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &plain.name);
    glDeleteTextures(1, &single.name);
}

// --- bindTexture ---------------------------------------------------------------------------

static const float oddColour[4] = {0.1f, 0.2f, 0.3f, 0.4f};

// Leaves every unit switched on, with a foreign environment and texture matrix, and GL_PROJECTION
// current, so a binder that forgets a setting shows it.
static void dirtyAllUnits(const Texture* leftover) {
    for (int unit = 0; unit < 4; unit++) {
        activeUnit(unit);
        glEnable(GL_TEXTURE_1D);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, leftover->name);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, oddColour);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        // An offset is something no scale matrix contains, so a binder that multiplies onto the
        // old matrix instead of loading a new one is caught.
        glTranslatef(0.5f, 0.5f, 0);
    }
    glMatrixMode(GL_PROJECTION);
    // Ending on a unit other than 0 means the binder has to select unit 0 itself to pass the
    // active unit check.
    activeUnit(2);
}

static const std::array<float, 4> white4 = {1, 1, 1, 1};

TEST_F(TextureUnits, BindTextureUsesUnitZeroOnlyModulated) {
    Texture leftover = solidTexture(0, 255, 0, 255, 1, 1);
    Texture tex = solidTexture(128, 64, 192, 255, 0.75f, 0.5f);
    dirtyAllUnits(&leftover);
    bindTexture(&tex, RF_CLAMP);
    // This comes first because unitEnabled and textureMatrixOf select unit 0 on their way out and
    // would make the check meaningless.
    EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
    EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_MODELVIEW);
    for (int unit = 1; unit < 4; unit++) EXPECT_FALSE(unitEnabled(unit)) << "unit " << unit;
    EXPECT_TRUE(isOn(GL_TEXTURE_2D));
    EXPECT_FALSE(isOn(GL_TEXTURE_1D));
    EXPECT_EQ(getInt(GL_TEXTURE_BINDING_2D), (GLint)tex.name);
    EXPECT_EQ(texParam(GL_TEXTURE_WRAP_S), GL_CLAMP);
    EXPECT_EQ(envParam(GL_TEXTURE_ENV_MODE), GL_MODULATE);
    EXPECT_EQ(envColour(), white4);
    EXPECT_EQ(textureMatrixOf(0), scaleMatrix(0.75f, 0.5f, 1));
    // The texture is modulated by the vertex colour: red 128 x 0.5 = 64, the other channels times
    // 1. The green leftover on units 1 to 3 would change the result if one of them were still on.
    expectPixelNear(drawWithColour(0.5f, 1, 1, 1), {64, 64, 192, 255});
    glDeleteTextures(1, &leftover.name);
    glDeleteTextures(1, &tex.name);
}

// --- bindTexturePair -----------------------------------------------------------------------

// First texture (128, 64, 192, 255), second (64, 128, 32, 255), vertex colour (1, 0.5, 0.5, 0.25):
// tinted first texture (128, 32, 96, 64).
struct PairCase {
    const char* name;
    RenderFlags combine;
    std::array<int, 4> pixel;
};
// Taking red from 128 (tinted first) and 64 (second): add gives 192, multiply 128 x 64 / 255 = 32,
// signed add 128 + 64 - 127.5 = 64.5. Sums are clamped, so the alpha of add, 64 + 255, becomes
// 255. With the alpha bit, unit 0 passes the untinted first texture, hence green 64 x 128 / 255 =
// 32 instead of 16.
static const PairCase pairCases[] = {
    {"combine 0 shows the tinted first texture only", 0, {128, 32, 96, 64}},
    {"add", RF_ADD, {192, 160, 128, 255}},
    {"multiply", RF_MULTIPLY, {32, 16, 12, 64}},
    {"signed add", RF_ADDSIGNED, {64, 32, 0, 191}},
    // 0.25 x first + 0.75 x second; the vertex RGB is ignored
    {"alpha cross-fade", RF_ALPHA, {80, 112, 72, 255}},
    {"add beats multiply", RF_ADD | RF_MULTIPLY, {192, 160, 128, 255}},
    // unit 0 looks at the alpha bit alone (untinted), unit 1 takes the first operation found
    {"multiply with the alpha bit", RF_MULTIPLY | RF_ALPHA, {32, 32, 24, 255}},
    {"multiply beats signed add", RF_MULTIPLY | RF_ADDSIGNED, {32, 16, 12, 64}},
    {"signed add beats the alpha cross-fade (unit 0 untinted)", RF_ADDSIGNED | RF_ALPHA, {64, 64, 96, 255}},
    {"render-state bits select nothing", RF_NOCULL | RF_NODEPTH, {128, 32, 96, 64}},
};

TEST_F(TextureUnits, PairCombinesTheSecondTextureWithTheFirst) {
    Texture first = solidTexture(128, 64, 192, 255, 0.5f, 0.25f);
    Texture second = solidTexture(64, 128, 32, 255, 0.75f, 1);
    Texture leftover = solidTexture(0, 255, 0, 255, 1, 1);
    for (const PairCase& c : pairCases) {
        SCOPED_TRACE(c.name);
        // Repeated for each row, so that the combiner set-up of one row cannot make the next one
        // pass.
        dirtyAllUnits(&leftover);
        bindTexturePair(&first, 0, &second, 0, c.combine);
        EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
        EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_TRUE(unitEnabled(0));
        EXPECT_TRUE(unitEnabled(1));
        EXPECT_FALSE(unitEnabled(2));
        EXPECT_FALSE(unitEnabled(3));
        EXPECT_EQ(textureMatrixOf(0), scaleMatrix(0.5f, 0.25f, 1));
        EXPECT_EQ(textureMatrixOf(1), scaleMatrix(0.75f, 1, 1));
        // These queries read the active unit directly, so the loop selects each unit and ends on
        // unit 1; unit 0 has to be selected again before drawing.
        for (int unit = 0; unit < 2; unit++) {
            activeUnit(unit);
            EXPECT_EQ(envParam(GL_TEXTURE_ENV_MODE), GL_COMBINE_ARB) << "unit " << unit;
            EXPECT_EQ(envColour(), white4) << "unit " << unit;
        }
        activeUnit(0);  // a 1D texture left on units 0 and 1 is overridden by the 2D one
        expectPixelNear(drawWithColour(1, 0.5f, 0.5f, 0.25f), c.pixel);
    }
    for (Texture* t : {&first, &second, &leftover}) glDeleteTextures(1, &t->name);
}

// --- bindTextureStack ----------------------------------------------------------------------

// Textures A (128, 64, 192, 255), B (64, 128, 32, 255), C (255, 128, 64, 128), D (128, 255, 128, 255)
// with scales that tell them apart; vertex colour (1, 0.5, 0.5, 0.25), so unit 0 gives (128, 32, 96, 64).
struct StackCase {
    const char* name;
    char units[3];  // textures of units 1 to 3: 'B', 'C', 'D' or '-' for none
    // Entry i belongs to units[i], that is to unit i + 1. The word of an absent texture has no
    // effect, as the RF_ADD for the missing unit 2 in the first row shows.
    RenderFlags combine[3];
    std::array<int, 4> pixel;
};
// First row, red: 128 + 64 = 192 from B, then 192 x 128 / 255 = 96 from D. Second row, red: 128 x
// 64 / 255 = 32, plus 255 from C, clamped to 255. Here the cross-fade starts from the tinted unit
// 0, so green is 0.25 x 32 + 0.75 x 128 = 104, where the pair binder gives 112.
static const StackCase stackCases[] = {
    {"no unit 2: unit 3 works on unit 1's result", {'B', '-', 'D'}, {RF_ADD, RF_ADD, RF_MULTIPLY}, {96, 160, 64, 255}},
    {"multiply then add", {'B', 'C', '-'}, {RF_MULTIPLY, RF_ADD, 0}, {255, 144, 76, 192}},
    // RGB interpolates by the vertex alpha; the alpha channel passes the previous alpha
    {"alpha cross-fade on unit 3 alone", {'-', '-', 'B'}, {0, 0, RF_ALPHA}, {80, 104, 48, 64}},
    {"signed add", {'C', '-', '-'}, {RF_ADDSIGNED, 0, 0}, {255, 33, 33, 64}},
    {"combine 0 passes the previous result", {'B', '-', '-'}, {0, 0, 0}, {128, 32, 96, 64}},
};

class TextureStack : public TextureUnits {
protected:
    void SetUp() override {
        // The base set-up goes first because it makes sure of the GL context that the uploads
        // below need.
        TextureUnits::SetUp();
        a = solidTexture(128, 64, 192, 255, 0.5f, 0.25f);
        b = solidTexture(64, 128, 32, 255, 0.75f, 1);
        c = solidTexture(255, 128, 64, 128, 1, 0.5f);
        d = solidTexture(128, 255, 128, 255, 0.25f, 0.75f);
    }
    void TearDown() override {
        // Deleted before the base tear-down, so that its glGetError check covers these calls too.
        for (Texture* t : {&a, &b, &c, &d}) glDeleteTextures(1, &t->name);
        TextureUnits::TearDown();
    }
    // Any other letter, including the '-' of the table, gives a null pointer, which tells
    // bindTextureStack to leave that unit off.
    const Texture* byLetter(char letter) {
        return letter == 'B' ? &b : letter == 'C' ? &c : letter == 'D' ? &d : nullptr;
    }
    // What an earlier four-texture draw leaves behind on every unit.
    void leaveFullStack() { bindTextureStack(&a, 0, &c, 0, &c, 0, &c, 0, RF_ADD, RF_ADD, RF_ADD); }
    Texture a{}, b{}, c{}, d{};
};

TEST_F(TextureStack, NullUnitsAreSwitchedOffAndTheRestCombineInOrder) {
    for (const StackCase& s : stackCases) {
        SCOPED_TRACE(s.name);
        // Fills units 1 to 3 again before each row. If units 2 and 3 stayed on in the last row,
        // they would add C twice and push red from 128 to 255.
        leaveFullStack();
        const Texture* tex[3] = {byLetter(s.units[0]), byLetter(s.units[1]), byLetter(s.units[2])};
        bindTextureStack(&a, 0, tex[0], 0, tex[1], 0, tex[2], 0, s.combine[0], s.combine[1], s.combine[2]);
        EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
        EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_TRUE(unitEnabled(0));
        EXPECT_EQ(textureMatrixOf(0), scaleMatrix(0.5f, 0.25f, 1));
        for (int unit = 1; unit < 4; unit++) {
            // Unit 0 is the fixed texture A and has no entry in the array, hence the shift by one.
            const Texture* t = tex[unit - 1];
            EXPECT_EQ(unitEnabled(unit), t != nullptr) << "unit " << unit;
            EXPECT_FALSE(unitEnabled(unit, GL_TEXTURE_1D)) << "unit " << unit;
            if (t) {
                EXPECT_EQ(textureMatrixOf(unit), scaleMatrix(t->uScale, t->vScale, 1)) << "unit " << unit;
            }
        }
        expectPixelNear(drawWithColour(1, 0.5f, 0.5f, 0.25f), s.pixel);
    }
}

TEST_F(TextureStack, CombineUnitSetsTheAlphaFromItsOwnWord) {
    // The two words are decoded separately. RF_ALPHA means interpolation in the RGB word but
    // GL_REPLACE in the alpha word, so the earlier alpha passes through. RF_ADD outranks
    // RF_MULTIPLY in the alpha word, as the last row shows.
    struct { RenderFlags rgb, alpha; GLint rgbOp, alphaOp; } cases[] = {
        {RF_ALPHA, RF_ALPHA, GL_INTERPOLATE_ARB, GL_REPLACE},
        {RF_ALPHA, RF_ADD, GL_INTERPOLATE_ARB, GL_ADD},
        {RF_ADD, RF_MULTIPLY, GL_ADD, GL_MODULATE},
        {RF_MULTIPLY, RF_ADDSIGNED, GL_MODULATE, GL_ADD_SIGNED_ARB},
        {0, RF_ADD | RF_MULTIPLY, GL_REPLACE, GL_ADD},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("rgb word " + std::to_string(k.rgb) + ", alpha word " + std::to_string(k.alpha));
        setCombineUnit(2, &b, 0, k.rgb, k.alpha);
        // Unit 2 stays active after the call, and the environment queries below depend on that:
        // they read unit 2 without selecting it.
        EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE2_ARB);  // the caller restores unit 0
        EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_EQ(envParam(GL_COMBINE_RGB_ARB), k.rgbOp);
        EXPECT_EQ(envParam(GL_COMBINE_ALPHA_ARB), k.alphaOp);
        // With the previous result as source 0, GL_REPLACE hands the earlier stage on unchanged,
        // which is why a word of 0 ignores the texture.
        EXPECT_EQ(envParam(GL_SOURCE0_RGB_ARB), GL_PREVIOUS_ARB);
        EXPECT_EQ(envParam(GL_SOURCE1_RGB_ARB), GL_TEXTURE);
        // Source 2 is the weight of source 0 in an interpolation and is checked only then. A
        // vertex alpha of 0.25 gives 0.25 x previous + 0.75 x texture.
        if (k.rgbOp == GL_INTERPOLATE_ARB) {
            EXPECT_EQ(envParam(GL_SOURCE2_RGB_ARB), GL_PRIMARY_COLOR_ARB);
            EXPECT_EQ(envParam(GL_OPERAND2_RGB_ARB), GL_SRC_ALPHA);
        }
        activeUnit(0);
        EXPECT_EQ(textureMatrixOf(2), scaleMatrix(0.75f, 1, 1));
    }
}

// --- bindSpriteBlend -----------------------------------------------------------------------

// Two frames side by side: A opaque red on the left, B half-transparent blue on the right.
TEST_F(TextureUnits, SpriteBlendCrossFadesTwoFramesAndTintsTheColourOnly) {
    Texture leftover = solidTexture(0, 255, 0, 255, 1, 1);
    // Two texels in one row, so their centres lie at 0.25 and 0.75 across the sheet.
    std::vector<unsigned char> frames = {255, 0, 0, 255, 0, 0, 255, 128};
    Texture sheet = makeTexture(2, 1, frames, 0.5f, 0.5f, RF_NOMIPMAP);  // its scale is not applied
    dirtyAllUnits(&leftover);
    bindSpriteBlend(&sheet, RF_NEAREST);
    EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
    EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_MODELVIEW);
    // The third unit does the tinting, but a unit's combiner runs only while a texture is enabled
    // on it, so the white texture is bound there.
    const GLuint bound[3] = {sheet.name, sheet.name, white.name};
    // Unit 0 passes frame A, unit 1 mixes in frame B for colour and alpha alike, and unit 2 tints
    // RGB while its alpha replaces, which keeps the vertex alpha a pure blend weight.
    struct { GLint rgb, alpha; } combiners[3] = {
        {GL_REPLACE, GL_REPLACE}, {GL_INTERPOLATE_ARB, GL_INTERPOLATE_ARB}, {GL_MODULATE, GL_REPLACE}};
    for (int unit = 0; unit < 3; unit++) {
        SCOPED_TRACE("unit " + std::to_string(unit));
        EXPECT_TRUE(unitEnabled(unit));
        // Identity is expected although the sheet's record says 0.5 x 0.5 and the units held a
        // translation: the coordinates must arrive as sent.
        EXPECT_EQ(textureMatrixOf(unit), scaleMatrix(1, 1, 1));
        activeUnit(unit);
        EXPECT_EQ(getInt(GL_TEXTURE_BINDING_2D), (GLint)bound[unit]);
        EXPECT_EQ(envParam(GL_TEXTURE_ENV_MODE), GL_COMBINE_ARB);
        EXPECT_EQ(envColour(), white4);
        EXPECT_EQ(envParam(GL_COMBINE_RGB_ARB), combiners[unit].rgb);
        EXPECT_EQ(envParam(GL_COMBINE_ALPHA_ARB), combiners[unit].alpha);
        activeUnit(0);
    }
    EXPECT_FALSE(unitEnabled(0, GL_TEXTURE_1D));
    EXPECT_FALSE(unitEnabled(3));
    EXPECT_FALSE(unitEnabled(3, GL_TEXTURE_1D));

    // Unit 0 reads frame A, unit 1 frame B; alpha 0.25 weighs A.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(0.5f, 1, 1, 0.25f);
    static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    glBegin(GL_QUADS);
    for (const auto& corner : corners) {
        // The same coordinates at all four corners make each unit read one texel centre over the
        // whole quad, so a pixel shows the blend of two pure frame colours.
        glMultiTexCoord2fARB(GL_TEXTURE0_ARB, 0.25f, 0.5f);
        glMultiTexCoord2fARB(GL_TEXTURE1_ARB, 0.75f, 0.5f);
        // The vertex goes last because it takes over the coordinates that are current when it is
        // issued.
        glVertex2f(corner[0], corner[1]);
    }
    glEnd();
    // RGB (0.25 red + 0.75 blue) x (0.5, 1, 1); alpha 0.25 x 255 + 0.75 x 128, untinted.
    expectPixelNear(centrePixel(), {32, 0, 191, 160});
    glDeleteTextures(1, &leftover.name);
    glDeleteTextures(1, &sheet.name);
}
