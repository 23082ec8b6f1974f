// The render-state setter, the default state, the view clear and the save/restore pair, checked
// by querying the GL state (and the pixels) of a real context after each call.
#include <GL/gl.h>
#include <GL/glext.h>  // GL_MULTISAMPLE_ARB, GL_TEXTURE0_ARB, GL_ACTIVE_TEXTURE_ARB
#include <dlfcn.h>     // dlsym, RTLD_NEXT
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/show_assets.h"  // showStarted
#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/display.h"  // settings, display
#include "render/camera.h"          // currentTarget
#include "render/render_state.h"
#include "support/gl_test.h"

// --- A trace of the viewport and clear calls -----------------------------------------------
// The wipe of the whole window before the first eight clears leaves no trace in the pixels
// (glClear ignores the viewport), so these two entry points are wrapped to record their calls.

static bool tracingCalls = false;
// Holds one record per wrapped call in the order made, "V x y width height;" or "C mask;" with the
// numbers in decimal, so a test can compare a whole sequence as one string. It grows only while
// tracingCalls is true.
static std::string callTrace;

// Being defined in the test program, this takes the place of the GL library's symbol of the same
// name. It needs extern "C" and the exact GL signature, or calls would still bind to the library
// and leave no record.
extern "C" void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    typedef void (*Fn)(GLint, GLint, GLsizei, GLsizei);
    // RTLD_NEXT looks past this definition to the library's own. An ordinary lookup could return
    // this wrapper and recurse without end. The static keeps the pointer, so the lookup happens on
    // the first call only.
    static Fn real = (Fn)dlsym(RTLD_NEXT, "glViewport");
    if (tracingCalls)
        callTrace += "V " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                     std::to_string(height) + ";";
    // The call is passed on whether or not it is traced, so GL state and pixels stay real for the
    // other tests.
    real(x, y, width, height);
}

// Works like the glViewport wrapper. The mask is written in decimal: 16384 is the colour buffer,
// 256 is depth, and 16640 is both together.
extern "C" void glClear(GLbitfield mask) {
    typedef void (*Fn)(GLbitfield);
    static Fn real = (Fn)dlsym(RTLD_NEXT, "glClear");
    if (tracingCalls) callTrace += "C " + std::to_string(mask) + ";";
    real(mask);
}

// Empties the trace first, so the result holds only the calls made by this one function. The
// parameter is a plain function pointer, so a lambda passed here cannot capture anything. The
// result is a copy, which the next trace does not disturb.
static std::string traceOf(void (*call)()) {
    callTrace.clear();
    tracingCalls = true;
    call();
    tracingCalls = false;
    return callTrace;
}

// --- Queries -------------------------------------------------------------------------------

static bool isOn(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

// The buffer has four places because names such as GL_VIEWPORT, GL_SCISSOR_BOX and
// GL_COLOR_WRITEMASK write four values, which would overrun a single GLint. Only the first comes
// back, for example x for the viewport. Matrices write sixteen values and need getMatrix.
static GLint getInt(GLenum name) {
    GLint value[4] = {};
    glGetIntegerv(name, value);
    return value[0];
}

// For names that yield up to four values. Places that GL does not write stay 0.
static std::array<GLint, 4> getInt4(GLenum name) {
    std::array<GLint, 4> value{};
    glGetIntegerv(name, value.data());
    return value;
}

// Also serves single values such as GL_ALPHA_TEST_REF, whose result is in element 0.
static std::array<float, 4> getFloat4(GLenum name) {
    std::array<float, 4> value{};
    glGetFloatv(name, value.data());
    return value;
}

// GL writes the sixteen values column by column, so elements 12 to 14 hold the translation and
// element 0 the x scale.
static std::array<float, 16> getMatrix(GLenum name) {
    std::array<float, 16> m{};
    glGetFloatv(name, m.data());
    return m;
}

static std::array<float, 16> identityMatrix() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Gives a matrix with the given value three times on the diagonal and 1 in the last place. It
// leaves the matrix mode at the given mode, so the last call in a series decides which stack is
// current.
static void loadMatrix(GLenum mode, float diagonal) {
    glMatrixMode(mode);
    glLoadIdentity();
    glScalef(diagonal, diagonal, diagonal);
}

// Letterboxed band of the 640 x 480 test window with pictureAspect 0.75: (0, 60, 640, 360).
static const std::array<GLint, 4> bandViewport = {0, 60, 640, 360};

static std::array<int, 4> pixelAt(int x, int y) {
    std::vector<unsigned char> p = readPixels(x, y, 1, 1);
    return {p[0], p[1], p[2], p[3]};
}

// Colour conversions may round a half either way.
static void expectPixelNear(const std::array<int, 4>& actual, const std::array<int, 4>& expected) {
    // A tolerance of 1 covers exact halves: 0.5 x 255 = 127.5 may be stored as 127 or 128.
    for (int i = 0; i < 4; i++) EXPECT_NEAR(actual[i], expected[i], 1) << "channel " << i;
}

// glClear obeys the scissor box and the colour mask, so both are opened first or part of the
// window would keep its old pixels. They stay open afterwards and the clear colour stays as given,
// so a test that wants them otherwise must set them after this call.
static void fillWindow(float r, float g, float b, float a) {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

class RenderState : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlToStartUp();  // also the texture units that the default state leaves alone
        savedShowStarted = showStarted;
        showStarted = 0;
        currentTarget = nullptr;
        resetRenderState(nullptr);
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        showStarted = savedShowStarted;
        currentTarget = nullptr;
        display.antialias = 0;
        glDisable(GL_MULTISAMPLE_ARB);
        resetRenderState(nullptr);
    }
    int savedShowStarted = 0;
};

// --- setRenderState ------------------------------------------------------------------------

// Two opposite starting states, so that a setting the setter forgets to make shows in one.
struct StartState {
    bool enabled;
    GLboolean depthMask;
    GLenum shade;
};
// For example, flags 0 must turn depth writes on. A setter that forgot this would pass from the
// second state, where the mask is already GL_TRUE, and fail from the first, where it is GL_FALSE.
static const StartState startStates[] = {{true, GL_FALSE, GL_FLAT}, {false, GL_TRUE, GL_SMOOTH}};

// The functions and factors set here are ones that no row of stateCases expects from the setter.
// Reading one back therefore proves that the setter left that item alone, and expectState relies
// on exactly these values. Change them in both places together.
static void applyStartState(const StartState& s) {
    for (GLenum cap : {GL_CULL_FACE, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_STENCIL_TEST})
        s.enabled ? glEnable(cap) : glDisable(cap);
    glCullFace(GL_FRONT_AND_BACK);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(s.depthMask);
    glBlendFunc(GL_DST_COLOR, GL_SRC_ALPHA_SATURATE);
    glAlphaFunc(GL_NEVER, 0.5f);
    glShadeModel(s.shade);
    glStencilFunc(GL_NEVER, 0, 0x7);
    glStencilOp(GL_INCR, GL_INCR, GL_INCR);
}

// CULL_OFF also means that the face mode keeps its starting value, since the setter only disables
// the capability.
enum Cull { CULL_OFF, CULL_BACK, CULL_FRONT };
// DEPTH_OFF expects depth writes to be masked as well as the test disabled, so it differs from
// DEPTH_NOWRITE only in the enable.
enum Depth { DEPTH_WRITE, DEPTH_NOWRITE, DEPTH_OFF };

// One row pairs a flag word with the state it must produce. Items that the setter may leave alone
// are compared with the start state instead.
struct StateCase {
    const char* name;
    RenderFlags flags;
    Cull cull;
    Depth depth;
    GLenum blendSource, blendDestination;  // 0: blending off
    bool flat;
    bool alphaTestSet;  // else the alpha test is left as it was
    bool stencilSet;    // else the stencil state is left as it was
};

// Rows with two blending bits cover each neighbouring pair in the order of precedence, from add
// down to screen, so swapping two neighbours in the setter makes a row fail. The two rows with
// plain hexadecimal words also pin the bit positions: 0x640 must mean no culling, no depth writes
// and additive blending.
static const StateCase stateCases[] = {
    {"zero", 0, CULL_BACK, DEPTH_WRITE, 0, 0, false, false, false},
    {"0x4000 is in no mask", 0x4000, CULL_BACK, DEPTH_WRITE, 0, 0, false, false, false},
    {"texture bits ignored", unitFlagMask | RF_ADDSIGNED, CULL_BACK, DEPTH_WRITE, 0, 0, false, false, false},
    {"no cull", RF_NOCULL, CULL_OFF, DEPTH_WRITE, 0, 0, false, false, false},
    {"cull front", RF_CULLFRONT, CULL_FRONT, DEPTH_WRITE, 0, 0, false, false, false},
    {"no cull beats cull front", RF_NOCULL | RF_CULLFRONT, CULL_OFF, DEPTH_WRITE, 0, 0, false, false, false},
    {"no depth", RF_NODEPTH, CULL_BACK, DEPTH_OFF, 0, 0, false, false, false},
    {"no depth write", RF_NODEPTHWRITE, CULL_BACK, DEPTH_NOWRITE, 0, 0, false, false, false},
    {"no depth and no depth write", RF_NODEPTH | RF_NODEPTHWRITE, CULL_BACK, DEPTH_OFF, 0, 0, false, false, false},
    {"add", RF_ADD, CULL_BACK, DEPTH_WRITE, GL_ONE, GL_ONE, false, false, false},
    {"darken", RF_DARKEN, CULL_BACK, DEPTH_WRITE, GL_ZERO, GL_ONE_MINUS_SRC_COLOR, false, false, false},
    {"invert", RF_INVERT, CULL_BACK, DEPTH_WRITE, GL_ONE_MINUS_DST_COLOR, GL_ZERO, false, false, false},
    {"multiply", RF_MULTIPLY, CULL_BACK, DEPTH_WRITE, GL_ZERO, GL_SRC_COLOR, false, false, false},
    {"alpha", RF_ALPHA, CULL_BACK, DEPTH_WRITE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false, true, false},
    {"inverse destination alpha", RF_INVDSTALPHA, CULL_BACK, DEPTH_WRITE, GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA,
     false, false, false},
    {"destination alpha", RF_DSTALPHA, CULL_BACK, DEPTH_WRITE, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, false,
     false, false},
    {"screen", RF_SCREEN, CULL_BACK, DEPTH_WRITE, GL_ONE, GL_ONE_MINUS_SRC_COLOR, false, false, false},
    // The order of the blending tests: the earlier bit wins.
    {"add beats alpha", RF_ADD | RF_ALPHA, CULL_BACK, DEPTH_WRITE, GL_ONE, GL_ONE, false, false, false},
    {"add beats darken", RF_ADD | RF_DARKEN, CULL_BACK, DEPTH_WRITE, GL_ONE, GL_ONE, false, false, false},
    {"darken beats invert", RF_DARKEN | RF_INVERT, CULL_BACK, DEPTH_WRITE, GL_ZERO, GL_ONE_MINUS_SRC_COLOR,
     false, false, false},
    {"invert beats multiply", RF_INVERT | RF_MULTIPLY, CULL_BACK, DEPTH_WRITE, GL_ONE_MINUS_DST_COLOR, GL_ZERO,
     false, false, false},
    {"multiply beats alpha", RF_MULTIPLY | RF_ALPHA, CULL_BACK, DEPTH_WRITE, GL_ZERO, GL_SRC_COLOR, false,
     false, false},
    {"alpha beats inverse destination alpha", RF_ALPHA | RF_INVDSTALPHA, CULL_BACK, DEPTH_WRITE, GL_SRC_ALPHA,
     GL_ONE_MINUS_SRC_ALPHA, false, true, false},
    {"inverse destination alpha beats destination alpha", RF_INVDSTALPHA | RF_DSTALPHA, CULL_BACK, DEPTH_WRITE,
     GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA, false, false, false},
    {"destination alpha beats screen", RF_DSTALPHA | RF_SCREEN, CULL_BACK, DEPTH_WRITE, GL_DST_ALPHA,
     GL_ONE_MINUS_DST_ALPHA, false, false, false},
    {"alpha without depth", RF_ALPHA | RF_NODEPTH, CULL_BACK, DEPTH_OFF, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
     false, true, false},
    {"flat", RF_FLAT, CULL_BACK, DEPTH_WRITE, 0, 0, true, false, false},
    {"stencil decrement", RF_STENCILDEC, CULL_BACK, DEPTH_WRITE, 0, 0, false, false, true},
    {"overlay word 0x140", 0x140, CULL_OFF, DEPTH_OFF, 0, 0, false, false, false},
    {"additive word 0x640", 0x640, CULL_OFF, DEPTH_NOWRITE, GL_ONE, GL_ONE, false, false, false},
};

// Reads the state back after the setter and derives each expected value from the row, or from
// applyStartState where the setter must not have touched it.
static void expectState(const StateCase& c, const StartState& start) {
    EXPECT_EQ(isOn(GL_CULL_FACE), c.cull != CULL_OFF);
    // With culling off the face mode must still be GL_FRONT_AND_BACK, the value from
    // applyStartState.
    GLint cullFace = c.cull == CULL_FRONT ? GL_FRONT : c.cull == CULL_BACK ? GL_BACK : GL_FRONT_AND_BACK;
    EXPECT_EQ(getInt(GL_CULL_FACE_MODE), cullFace);
    EXPECT_EQ(isOn(GL_DEPTH_TEST), c.depth != DEPTH_OFF);
    EXPECT_EQ(getInt(GL_DEPTH_WRITEMASK), c.depth == DEPTH_WRITE ? GL_TRUE : GL_FALSE);
    // GL_ZERO is itself 0, so one zero factor does not mean that blending is off. Darken has
    // source GL_ZERO and a nonzero destination and must count as blended, which is why both
    // factors are tested. A row blending GL_ZERO with GL_ZERO could not be expressed.
    bool blend = c.blendSource != 0 || c.blendDestination != 0;
    // The choice follows blending alone, even where the depth test is off. GL_LEQUAL lets a
    // blended pass land on geometry already drawn at the same depth, which GL_LESS would reject.
    EXPECT_EQ(getInt(GL_DEPTH_FUNC), blend ? GL_LEQUAL : GL_LESS);
    EXPECT_EQ(isOn(GL_BLEND), blend);
    // Without blending the setter leaves both factors as they were, so the start values are
    // expected.
    EXPECT_EQ(getInt(GL_BLEND_SRC), blend ? (GLint)c.blendSource : GL_DST_COLOR);
    EXPECT_EQ(getInt(GL_BLEND_DST), blend ? (GLint)c.blendDestination : GL_SRC_ALPHA_SATURATE);
    EXPECT_EQ(getInt(GL_SHADE_MODEL), c.flat ? GL_FLAT : GL_SMOOTH);
    // The setter can switch the alpha test on but not off: a row without alpha flags keeps
    // whatever the start state had. The stencil test below follows the same rule.
    EXPECT_EQ(isOn(GL_ALPHA_TEST), c.alphaTestSet || start.enabled);
    EXPECT_EQ(getInt(GL_ALPHA_TEST_FUNC), c.alphaTestSet ? GL_GREATER : GL_NEVER);
    // GL_GREATER with reference 0 drops fragments whose alpha is exactly 0 and keeps all others.
    EXPECT_EQ(getFloat4(GL_ALPHA_TEST_REF)[0], c.alphaTestSet ? 0.0f : 0.5f);
    EXPECT_EQ(isOn(GL_STENCIL_TEST), c.stencilSet || start.enabled);
    EXPECT_EQ(getInt(GL_STENCIL_FUNC), c.stencilSet ? GL_ALWAYS : GL_NEVER);
    // An all-ones mask reads back through glGetIntegerv clamped to the largest int.
    EXPECT_EQ(getInt(GL_STENCIL_VALUE_MASK), c.stencilSet ? 0x7FFFFFFF : 0x7);
    EXPECT_EQ(getInt(GL_STENCIL_FAIL), c.stencilSet ? GL_KEEP : GL_INCR);
    EXPECT_EQ(getInt(GL_STENCIL_PASS_DEPTH_FAIL), c.stencilSet ? GL_KEEP : GL_INCR);
    EXPECT_EQ(getInt(GL_STENCIL_PASS_DEPTH_PASS), c.stencilSet ? GL_DECR : GL_INCR);
    // The reference reads back clamped to the stencil buffer's range, so check it only with one.
    if (getInt(GL_STENCIL_BITS) > 0) {
        EXPECT_EQ(getInt(GL_STENCIL_REF), c.stencilSet ? 1 : 0);
    }
}

TEST_F(RenderState, SetterAppliesTheStateBitsOnly) {
    for (const StateCase& c : stateCases) {
        for (const StartState& start : startStates) {
            SCOPED_TRACE(std::string(c.name) + (start.enabled ? ", from all enabled" : ", from all disabled"));
            // Must run before every call of the setter. The alpha and stencil settings are left
            // alone by most flag words, so those of the previous row would otherwise carry over
            // into this one.
            applyStartState(start);
            setRenderState(c.flags);
            expectState(c, start);
        }
    }
}

// --- pushRenderState / popRenderState ------------------------------------------------------

// One piece of GL state: set to value 0 before the push, to value 1 inside the pair.
struct AttributeProbe {
    const char* name;
    bool restored;  // the saved groups restore it; the others keep the inner value
    // A plain function pointer, so the lambdas in the table cannot capture and reach shared data
    // through statics such as probeTextures.
    void (*set)(int value);
    // Integers and enums are returned as float so that all probes share one comparison. The values
    // used are small enough for a float to hold exactly.
    float (*get)();
};

// Indexed by the probe value, 0 or 1. The names are generated inside the test, because the table
// is set up before there is a GL context. The lambdas read them only when called.
static GLuint probeTextures[2];

static float getFirstFloat(GLenum name) { return getFloat4(name)[0]; }

// The enables are saved separately from the functions that go with them: blend enable comes back
// after the pop, while the blend function keeps its inner value. When the saved groups change, the
// restored column here must change too.
static const AttributeProbe attributeProbes[] = {
    {"current colour", true, [](int v) { glColor4f(v ? 0.7f : 0.2f, 0, 0, 1); },
     [] { return getFirstFloat(GL_CURRENT_COLOR); }},
    {"point size", true, [](int v) { glPointSize(v ? 3.0f : 2.0f); }, [] { return getFirstFloat(GL_POINT_SIZE); }},
    {"cull face mode", true, [](int v) { glCullFace(v ? GL_FRONT : GL_BACK); },
     [] { return (float)getInt(GL_CULL_FACE_MODE); }},
    {"polygon stipple", true,
     [](int v) {
         GLubyte pattern[128];
         // Every byte gets the same value, so comparing byte 0 is enough to tell the two patterns
         // apart.
         for (GLubyte& b : pattern) b = v ? 0xF0 : 0x0F;
         glPolygonStipple(pattern);
     },
     [] {
         // GL writes the full 32 x 32 bit pattern, which is 128 bytes, even though one byte is
         // used.
         GLubyte pattern[128];
         glGetPolygonStipple(pattern);
         return (float)pattern[0];
     }},
    {"pixel zoom", true, [](int v) { glPixelZoom(v ? 2.0f : 1.0f, 1.0f); }, [] { return getFirstFloat(GL_ZOOM_X); }},
    {"shade model", true, [](int v) { glShadeModel(v ? GL_FLAT : GL_SMOOTH); },
     [] { return (float)getInt(GL_SHADE_MODEL); }},
    {"fog density", true, [](int v) { glFogf(GL_FOG_DENSITY, v ? 0.7f : 0.3f); },
     [] { return getFirstFloat(GL_FOG_DENSITY); }},
    {"depth function", true, [](int v) { glDepthFunc(v ? GL_GREATER : GL_LEQUAL); },
     [] { return (float)getInt(GL_DEPTH_FUNC); }},
    {"accumulation clear value", true, [](int v) { glClearAccum(v ? 0.75f : 0.25f, 0, 0, 0); },
     [] { return getFirstFloat(GL_ACCUM_CLEAR_VALUE); }},
    {"stencil function", true, [](int v) { glStencilFunc(v ? GL_LESS : GL_GREATER, 0, 0xFF); },
     [] { return (float)getInt(GL_STENCIL_FUNC); }},
    {"viewport", true, [](int v) { glViewport(v ? 10 : 20, 0, 100, 100); }, [] { return (float)getInt(GL_VIEWPORT); }},
    {"dither enable", true, [](int v) { v ? glEnable(GL_DITHER) : glDisable(GL_DITHER); },
     [] { return (float)isOn(GL_DITHER); }},
    {"blend enable", true, [](int v) { v ? glEnable(GL_BLEND) : glDisable(GL_BLEND); },
     [] { return (float)isOn(GL_BLEND); }},
    {"perspective hint", true, [](int v) { glHint(GL_PERSPECTIVE_CORRECTION_HINT, v ? GL_FASTEST : GL_NICEST); },
     [] { return (float)getInt(GL_PERSPECTIVE_CORRECTION_HINT); }},
    {"list base", true, [](int v) { glListBase(v ? 7 : 3); }, [] { return (float)getInt(GL_LIST_BASE); }},
    {"texture binding", true, [](int v) { glBindTexture(GL_TEXTURE_2D, probeTextures[v]); },
     [] { return (float)getInt(GL_TEXTURE_BINDING_2D); }},
    {"texture environment mode", true,
     [](int v) { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, v ? GL_REPLACE : GL_MODULATE); },
     [] {
         // The environment mode has its own query and cannot be read through getInt.
         GLint mode = 0;
         glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
         return (float)mode;
     }},
    {"line width", false, [](int v) { glLineWidth(v ? 3.0f : 2.0f); }, [] { return getFirstFloat(GL_LINE_WIDTH); }},
    {"blend function", false, [](int v) { glBlendFunc(v ? GL_ONE : GL_ZERO, GL_ONE); },
     [] { return (float)getInt(GL_BLEND_SRC); }},
    {"alpha function", false, [](int v) { glAlphaFunc(v ? GL_GREATER : GL_ALWAYS, 0); },
     [] { return (float)getInt(GL_ALPHA_TEST_FUNC); }},
    {"colour mask", false, [](int v) { glColorMask(v ? GL_FALSE : GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); },
     [] { return (float)getInt(GL_COLOR_WRITEMASK); }},
    {"clear colour", false, [](int v) { glClearColor(v ? 0.75f : 0.25f, 0, 0, 0); },
     [] { return getFirstFloat(GL_COLOR_CLEAR_VALUE); }},
    {"map grid", false, [](int v) { glMapGrid1f(v ? 8 : 4, 0, 1); },
     [] { return (float)getInt(GL_MAP1_GRID_SEGMENTS); }},
    {"scissor box", false, [](int v) { glScissor(v ? 5 : 9, 0, 10, 10); }, [] { return (float)getInt(GL_SCISSOR_BOX); }},
};

TEST_F(RenderState, PushPopRestoresTheSavedGroupsOnly) {
    glGenTextures(2, probeTextures);
    for (const AttributeProbe& probe : attributeProbes) {
        SCOPED_TRACE(probe.name);
        probe.set(0);
        float before = probe.get();
        pushRenderState();
        probe.set(1);
        float inside = probe.get();
        // Guards the probe itself. If setting 1 had no visible effect, the check after the pop
        // would succeed whether or not anything was restored.
        ASSERT_NE(inside, before);
        popRenderState();
        EXPECT_EQ(probe.get(), probe.restored ? before : inside);
        // State that the pair does not restore would otherwise stay at its inner value for the
        // next probes. A masked red channel is one example.
        probe.set(0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(2, probeTextures);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Shows what a caller has to allow for: after the pop blending is off again, but the factors and
// the alpha function are still those of RF_ALPHA. Code that then enables blending by itself gets
// these, not the ones it had before the push.
TEST_F(RenderState, PushPopAroundAlphaKeepsTheFunctionsButNotTheEnables) {
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    // These starting functions differ from those RF_ALPHA sets, so the checks below can tell a
    // leaked value from a restored one.
    glBlendFunc(GL_ONE, GL_ZERO);
    glAlphaFunc(GL_ALWAYS, 0.0f);
    pushRenderState();
    setRenderState(RF_ALPHA);
    popRenderState();
    EXPECT_FALSE(isOn(GL_BLEND));
    EXPECT_FALSE(isOn(GL_ALPHA_TEST));
    EXPECT_EQ(getInt(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(getInt(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(getInt(GL_ALPHA_TEST_FUNC), GL_GREATER);
    EXPECT_EQ(getFloat4(GL_ALPHA_TEST_REF)[0], 0.0f);
}

struct MatrixLevel {
    std::array<float, 16> texture, projection, modelview;
};

static MatrixLevel readMatrices() {
    return {getMatrix(GL_TEXTURE_MATRIX), getMatrix(GL_PROJECTION_MATRIX), getMatrix(GL_MODELVIEW_MATRIX)};
}

// The three matrices get different scales, so restoring one into another's stack is caught. The
// calls with 2, 5 and 9 give 2-3-4, 5-6-7 and 9-10-11, with no value shared between levels. The
// matrix mode ends at GL_MODELVIEW.
static void loadMatrices(float diagonal) {
    loadMatrix(GL_TEXTURE, diagonal);
    loadMatrix(GL_PROJECTION, diagonal + 1);
    loadMatrix(GL_MODELVIEW, diagonal + 2);
}

// Exact comparison works because the matrices hold only small whole numbers, which floats
// represent without rounding.
static void expectMatrices(const MatrixLevel& a, const MatrixLevel& b) {
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.projection, b.projection);
    EXPECT_EQ(a.modelview, b.modelview);
}

TEST_F(RenderState, PushPopNestsAndRestoresTheThreeMatrices) {
    loadMatrices(2);
    MatrixLevel outer = readMatrices();
    // Depths are compared with these starting values and not with fixed numbers, so the test does
    // not depend on how deep the stacks were at the start.
    GLint depths[3] = {getInt(GL_TEXTURE_STACK_DEPTH), getInt(GL_PROJECTION_STACK_DEPTH),
                       getInt(GL_MODELVIEW_STACK_DEPTH)};
    GLint attribDepth = getInt(GL_ATTRIB_STACK_DEPTH);

    // Any mode but GL_MODELVIEW will do here. It shows that the push selects the modelview stack
    // itself and does not just leave the caller's mode in place.
    glMatrixMode(GL_PROJECTION);
    pushRenderState();
    EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(getInt(GL_TEXTURE_STACK_DEPTH), depths[0] + 1);
    EXPECT_EQ(getInt(GL_PROJECTION_STACK_DEPTH), depths[1] + 1);
    EXPECT_EQ(getInt(GL_MODELVIEW_STACK_DEPTH), depths[2] + 1);
    EXPECT_EQ(getInt(GL_ATTRIB_STACK_DEPTH), attribDepth + 1);
    expectMatrices(readMatrices(), outer);  // pushing copies, it does not reset

    loadMatrices(5);
    MatrixLevel middle = readMatrices();
    // Culling is on at the outer level, from the reset in SetUp. Turning it off here gives the
    // middle level its own enable state, so each pop has something different to restore.
    glDisable(GL_CULL_FACE);
    pushRenderState();
    loadMatrices(9);
    glEnable(GL_CULL_FACE);
    // The pop must select each stack itself. If it trusted the current mode, it would start on the
    // texture stack and restore the wrong matrices.
    glMatrixMode(GL_TEXTURE);
    popRenderState();
    EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_MODELVIEW);
    expectMatrices(readMatrices(), middle);
    EXPECT_FALSE(isOn(GL_CULL_FACE));

    popRenderState();
    expectMatrices(readMatrices(), outer);
    EXPECT_TRUE(isOn(GL_CULL_FACE));
    // Equal depths show that the pushes and pops balance. A stack left one level higher would fill
    // up over repeated calls until GL reports an overflow.
    EXPECT_EQ(getInt(GL_TEXTURE_STACK_DEPTH), depths[0]);
    EXPECT_EQ(getInt(GL_PROJECTION_STACK_DEPTH), depths[1]);
    EXPECT_EQ(getInt(GL_MODELVIEW_STACK_DEPTH), depths[2]);
    EXPECT_EQ(getInt(GL_ATTRIB_STACK_DEPTH), attribDepth);
}

// --- resetRenderState ----------------------------------------------------------------------

struct EnableDefault {
    GLenum cap;
    bool on;
};
// Used in both directions: messUpState sets the opposite of each row, and the test then expects
// the row itself. A capability added here is therefore disturbed and checked without further code.
static const EnableDefault enableDefaults[] = {
    {GL_CULL_FACE, true},       {GL_LIGHTING, false},       {GL_BLEND, false},          {GL_FOG, false},
    {GL_DEPTH_TEST, true},      {GL_TEXTURE_GEN_Q, false},  {GL_TEXTURE_GEN_R, false},  {GL_TEXTURE_GEN_S, false},
    {GL_TEXTURE_GEN_T, false},  {GL_TEXTURE_1D, false},     {GL_TEXTURE_2D, false},     {GL_NORMALIZE, true},
    {GL_AUTO_NORMAL, false},    {GL_ALPHA_TEST, true},      {GL_COLOR_MATERIAL, false}, {GL_DITHER, false},
    {GL_LINE_SMOOTH, false},    {GL_POLYGON_SMOOTH, false}, {GL_POINT_SMOOTH, false},   {GL_SCISSOR_TEST, false},
    {GL_STENCIL_TEST, false},   {GL_LINE_STIPPLE, false},   {GL_LOGIC_OP, false},       {GL_CLIP_PLANE0, false},
    {GL_CLIP_PLANE1, false},    {GL_CLIP_PLANE2, false},    {GL_CLIP_PLANE3, false},    {GL_CLIP_PLANE4, false},
    {GL_CLIP_PLANE5, false},
};

// Puts state away from the defaults so that the reset has to act on it. The order matters: the
// window must be filled before the scissor box and colour mask are narrowed, and fillWindow itself
// opens both.
static void messUpState() {
    for (const EnableDefault& e : enableDefaults) e.on ? glDisable(e.cap) : glEnable(e.cap);
    glDisable(GL_SCISSOR_TEST);  // kept off while the window is filled, turned on below
    fillWindow(1, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    // After this only pixel (0, 0) can be drawn to until the scissor test is turned off again.
    glScissor(0, 0, 1, 1);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glDepthFunc(GL_GREATER);
    glShadeModel(GL_FLAT);
    glAlphaFunc(GL_LESS, 0.5f);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    glDepthMask(GL_FALSE);
    glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_FALSE);
    static const float odd[4] = {0.3f, 0.4f, 0.5f, 0.6f};
    // GL_COLOR_MATERIAL was switched on by the loop above. With GL's default tracking, ambient and
    // diffuse then follow the current colour and ignore these calls, which is equally far from the
    // expected values. The reset must turn tracking off before it sets the material, or its own
    // values would be ignored in the same way.
    for (GLenum param : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION}) glMaterialfv(GL_FRONT_AND_BACK, param, odd);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
    // An unusual viewport, so that a reset which touched it would be noticed.
    glViewport(3, 4, 50, 60);
}

// Called once for each face, because glGetMaterialfv accepts GL_FRONT or GL_BACK but not both
// together. The expected ambient is 0, which is not GL's own initial 0.2.
static void expectMaterial(GLenum face) {
    struct { GLenum param; std::array<float, 4> value; } expected[] = {
        {GL_AMBIENT, {0, 0, 0, 1}},
        {GL_DIFFUSE, {0.8f, 0.8f, 0.8f, 1}},
        {GL_SPECULAR, {0, 0, 0, 1}},
        {GL_EMISSION, {0, 0, 0, 1}},
    };
    for (const auto& e : expected) {
        std::array<float, 4> v{};
        glGetMaterialfv(face, e.param, v.data());
        EXPECT_EQ(v, e.value) << "material parameter " << e.param;
    }
    // Shininess cannot be negative, so a query that wrote nothing would not pass for 0.
    float shininess = -1;
    glGetMaterialfv(face, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, 0.0f);
}

TEST_F(RenderState, ResetWithNullSetsTheDefaultsAndClearsNothing) {
    // A target is made current to show that the reset drops it even when it has nothing to clear.
    Texture target = {0, 0.5f, 0.5f, 1, 64, 64, 0};
    currentTarget = &target;
    messUpState();
    resetRenderState(nullptr);

    for (const EnableDefault& e : enableDefaults) EXPECT_EQ(isOn(e.cap), e.on) << "capability " << e.cap;
    EXPECT_EQ(getInt(GL_FRONT_FACE), GL_CCW);
    EXPECT_EQ(getInt(GL_CULL_FACE_MODE), GL_BACK);
    EXPECT_EQ(getInt(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_EQ(getInt(GL_SHADE_MODEL), GL_SMOOTH);
    EXPECT_EQ(getInt(GL_ALPHA_TEST_FUNC), GL_ALWAYS);
    EXPECT_EQ(getFloat4(GL_ALPHA_TEST_REF)[0], 0.0f);
    EXPECT_EQ(getInt(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
    EXPECT_EQ(getFloat4(GL_CURRENT_COLOR), (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(getInt(GL_DEPTH_WRITEMASK), GL_TRUE);
    EXPECT_EQ(getInt4(GL_COLOR_WRITEMASK), (std::array<GLint, 4>{1, 1, 1, 1}));
    expectMaterial(GL_FRONT);
    expectMaterial(GL_BACK);
    EXPECT_EQ(currentTarget, nullptr);
    EXPECT_EQ(getInt4(GL_VIEWPORT), (std::array<GLint, 4>{3, 4, 50, 60}));  // no clear, no viewport
    // The first point lies inside the letterboxed picture and the next one in the lower bar, so
    // both a normal clear and a wipe of the whole window would show.
    EXPECT_EQ(pixelAt(320, 240), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(5, 5), (std::array<int, 4>{255, 0, 0, 255}));
}

// GL keeps the texture and texture generation enables separately for each unit, and the reset acts
// only on the unit active at the time. Code that has used other units must switch them off itself,
// for instance with disableTextureUnits.
TEST_F(RenderState, ResetTouchesTheTextureStateOfTheActiveUnitOnly) {
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_GEN_S);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    resetRenderState(nullptr);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    EXPECT_TRUE(isOn(GL_TEXTURE_2D));
    EXPECT_TRUE(isOn(GL_TEXTURE_GEN_S));
    // Turned off by hand while unit 1 is active, because the reset in TearDown runs on unit 0 and
    // would not reach them.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glActiveTextureARB(GL_TEXTURE0_ARB);
}

TEST_F(RenderState, ResetSwitchesMultisampleOnOnlyWithAntialias) {
    struct { int antialias; bool before, after; } cases[] = {
        {0, false, false},
        {0, true, true},  // never switched off here
        {1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("antialias " + std::to_string(c.antialias) + (c.before ? ", on before" : ", off before"));
        c.before ? glEnable(GL_MULTISAMPLE_ARB) : glDisable(GL_MULTISAMPLE_ARB);
        display.antialias = c.antialias;
        resetRenderState(nullptr);
        EXPECT_EQ(isOn(GL_MULTISAMPLE_ARB), c.after);
    }
}

// The clear happens while the previous drawing's target is still current; it is dropped after.
TEST_F(RenderState, ResetClearsInThePreviousTargetThenDropsIt) {
    // The second and third values are the used fractions of the 1024 x 512 texture: 0.78125 x 1024
    // = 800 and 0.87890625 x 512 = 450. That is the viewport expected below, without letterbox
    // bars. Seeing it proves that the target was still current during the clear.
    Texture target = {0, 0.78125f, 0.87890625f, 1, 1024, 512, 0};
    currentTarget = &target;
    fillWindow(1, 0, 0, 1);
    resetRenderState(clearBlack);
    EXPECT_EQ(getInt4(GL_VIEWPORT), (std::array<GLint, 4>{0, 0, 800, 450}));
    EXPECT_EQ(currentTarget, nullptr);
    EXPECT_EQ(pixelAt(320, 240), (std::array<int, 4>{0, 0, 0, 0}));
}

// --- clearView -----------------------------------------------------------------------------

static const float opaqueBlackCopy[4] = {0, 0, 0, 1};  // equal to clearBlack, but another record
// Scaled to bytes this is 63.75, 127.5, 255 and 127.5, hence 64, 128, 255 and 128 in the table
// below. The three colour channels differ, so swapped channels would show.
static const float tint[4] = {0.25f, 0.5f, 1.0f, 0.5f};

struct ClearCase {
    const char* name;
    // Passed on as a pointer because clearView recognises clearBlack by its address. The first two
    // rows of the table hold equal values and still give alpha 0 and alpha 255.
    const float* colour;
    std::array<int, 4> band;  // inside the letterboxed picture; the bars are always cleared to 0
};
static const ClearCase clearCases[] = {
    {"clearBlack itself adds nothing", clearBlack, {0, 0, 0, 0}},
    {"an equal record still adds its alpha", opaqueBlackCopy, {0, 0, 0, 255}},
    {"a colour is added over the picture", tint, {64, 128, 255, 128}},
};

static float depthAt(int x, int y) {
    // Depth values lie between 0 and 1, so -1 marks a read that returned nothing.
    float depth = -1;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

TEST_F(RenderState, ClearViewClearsAndAddsTheColourUnlessItIsClearBlack) {
    for (const ClearCase& c : clearCases) {
        SCOPED_TRACE(c.name);
        fillWindow(1, 1, 0, 1);
        // Leaves both the depth buffer and the clear depth at 0.25. clearView must set its own
        // clear depth to reach 1.0, and the colour it adds must not write depth afterwards.
        glClearDepth(0.25);
        glClear(GL_DEPTH_BUFFER_BIT);
        clearView(c.colour);
        EXPECT_EQ(getInt4(GL_VIEWPORT), bandViewport);
        EXPECT_EQ(depthAt(320, 240), 1.0f);
        expectPixelNear(pixelAt(320, 240), c.band);
        // The picture covers rows 60 to 419, so rows 20 and 460 lie in the bars. The clear reaches
        // them because glClear ignores the viewport, while the added colour is confined to the
        // picture.
        EXPECT_EQ(pixelAt(320, 20), (std::array<int, 4>{0, 0, 0, 0}));   // lower bar
        EXPECT_EQ(pixelAt(320, 460), (std::array<int, 4>{0, 0, 0, 0}));  // upper bar
    }
}

TEST_F(RenderState, ClearViewQuadLeavesTheStateButTheBlendFunction) {
    // Blending starts enabled with factors other than GL_ONE, so the restored enable and the
    // changed factors can be told apart below.
    setRenderState(RF_ALPHA);  // blend on with the alpha function
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(2, 2, 2);
    glMatrixMode(GL_MODELVIEW);
    clearView(tint);
    EXPECT_TRUE(isOn(GL_CULL_FACE));
    EXPECT_TRUE(isOn(GL_DEPTH_TEST));
    EXPECT_TRUE(isOn(GL_BLEND));
    EXPECT_EQ(getFloat4(GL_CURRENT_COLOR), (std::array<float, 4>{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(getMatrix(GL_PROJECTION_MATRIX)[0], 2.0f);
    // After a clear with a colour, blending may be on again but with additive factors. The caller
    // has to set its render state anew before drawing anything blended.
    EXPECT_EQ(getInt(GL_BLEND_SRC), GL_ONE);  // the blend function is not saved by the pair
    EXPECT_EQ(getInt(GL_BLEND_DST), GL_ONE);
}

TEST_F(RenderState, ClearViewBeforeTheShowOnlyClearsThePicture) {
    std::string trace = traceOf([] { clearView(clearBlack); });
    // The viewport must come before the clear, and 16640 is 16384 for colour plus 256 for depth.
    // An additional wipe would appear as a further pair at the front.
    EXPECT_EQ(trace, "V 0 60 640 360;C 16640;");  // colour and depth, in the letterbox viewport
}

// The counter lives for the whole process, so the rule is checked in a fresh child process that
// starts with no clears counted: calls before the show are not counted, then exactly the first
// eight wipe the whole window (colour only) before the normal clear.
static void countStartOfShowWipes() {
    std::string pattern;
    for (int call = 0; call < 15; call++) {
        showStarted = call < 3 ? 0 : 1;
        std::string trace = traceOf([] { clearView(clearBlack); });
        if (trace == "V 0 0 640 480;C 16384;V 0 60 640 360;C 16640;")
            pattern += '1';
        else if (trace == "V 0 60 640 360;C 16640;")
            pattern += '0';
        else
            pattern += '?';
    }
    fprintf(stderr, "wipe pattern %s end\n", pattern.c_str());
    // EXPECT_EXIT needs the child to end by itself with code 0. Returning from this function would
    // count as a failure.
    exit(0);
}

TEST_F(RenderState, ClearViewWipesTheWholeWindowOnTheFirstEightClearsOfTheShow) {
    // The pattern is searched for in what the child wrote to stderr. The words on either side of
    // the digits fix both ends, so a longer or shifted run cannot match. Tests in the parent
    // should leave showStarted at 0, since a forked child would inherit any clears already
    // counted.
    EXPECT_EXIT(countStartOfShowWipes(), ::testing::ExitedWithCode(0), "wipe pattern 000111111110000 end");
}

// --- Overlay state and texture units -------------------------------------------------------

TEST_F(RenderState, OverlayStateIsSmoothUnculledAndTwoDimensional) {
    // Flat shading and front culling ask for the opposite of what the overlay state promises, so
    // these words show that it overrides them. Only the blending bits are expected to have an
    // effect.
    static const RenderFlags overlayFlags[] = {0, RF_FLAT, RF_CULLFRONT, RF_ADD, RF_ALPHA | RF_FLAT};
    for (RenderFlags flags : overlayFlags) {
        SCOPED_TRACE("flags " + std::to_string(flags));
        for (GLenum cap : {GL_LIGHTING, GL_FOG, GL_TEXTURE_GEN_Q, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_S,
                           GL_TEXTURE_GEN_T, GL_NORMALIZE, GL_AUTO_NORMAL})
            glEnable(cap);
        loadMatrix(GL_PROJECTION, 3);
        loadMatrix(GL_MODELVIEW, 3);
        glViewport(1, 2, 3, 4);
        setOverlayState(flags);
        EXPECT_EQ(getInt(GL_SHADE_MODEL), GL_SMOOTH);
        EXPECT_FALSE(isOn(GL_CULL_FACE));
        EXPECT_FALSE(isOn(GL_DEPTH_TEST));
        EXPECT_EQ(getInt(GL_DEPTH_WRITEMASK), GL_FALSE);
        for (GLenum cap : {GL_LIGHTING, GL_FOG, GL_TEXTURE_GEN_Q, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_S,
                           GL_TEXTURE_GEN_T, GL_NORMALIZE, GL_AUTO_NORMAL})
            EXPECT_FALSE(isOn(cap)) << "capability " << cap;
        EXPECT_EQ(isOn(GL_BLEND), (flags & (RF_ADD | RF_ALPHA)) != 0);
        // glOrtho(-1, 1, -1, 1, 1, -1) is the identity: device z equals overlay z.
        EXPECT_EQ(getMatrix(GL_PROJECTION_MATRIX), identityMatrix());
        EXPECT_EQ(getMatrix(GL_MODELVIEW_MATRIX), identityMatrix());
        EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_EQ(getInt4(GL_VIEWPORT), bandViewport);
    }
}

// The loop ends with unit 3 active, so finding unit 0 active afterwards proves that
// disableTextureUnits selected it.
TEST_F(RenderState, DisableTextureUnitsSwitchesAllFourOffAndLeavesUnitZeroActive) {
    for (int unit = 0; unit < 4; unit++) {
        glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glEnable(GL_TEXTURE_2D);
    }
    disableTextureUnits();
    EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
    for (int unit = 0; unit < 4; unit++) {
        glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        EXPECT_FALSE(isOn(GL_TEXTURE_2D)) << "unit " << unit;
    }
    // Back to unit 0, because the reset in TearDown applies its texture settings to the active
    // unit.
    glActiveTextureARB(GL_TEXTURE0_ARB);
}

// Uses no fixture, since it checks only constants and needs no GL context.
TEST(RenderFlagMasks, StateAndUnitBitsAreDisjointAndTheRecordBitsAreUnitBits) {
    // State and unit flags share one word. If a bit were in both masks, choosing a texture option
    // would also change blending, culling or depth.
    EXPECT_EQ(stateFlagMask & unitFlagMask, 0u);
    EXPECT_EQ(textureFlagMask & ~unitFlagMask, 0u);
    EXPECT_EQ(textureFlagMask, RF_NOMIPMAP | RF_ENVMAP);
    // This flag lies in none of the three masks, so filtering a word through them drops it. That
    // is why the row for ignored texture bits in stateCases adds it to unitFlagMask explicitly.
    EXPECT_EQ(RF_ADDSIGNED & (stateFlagMask | unitFlagMask | textureFlagMask), 0u);
    // The alpha of 1 is why clearView has to skip clearBlack: adding it would leave alpha 255 in
    // the picture where 0 is expected.
    EXPECT_EQ(clearBlack[3], 1.0f);
    EXPECT_EQ((std::array<float, 4>{colourWhite[0], colourWhite[1], colourWhite[2], colourWhite[3]}),
              (std::array<float, 4>{1, 1, 1, 1}));
}
