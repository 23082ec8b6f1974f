// The viewport rule, the camera, the 2D set-up and the helpers of the picture, on a real context:
// viewports and matrices read back from GL, projected points, and pixels.
#include <GL/gl.h>
#include <GL/glext.h>  // GL_TEXTURE0_ARB, GL_ACTIVE_TEXTURE_ARB
#include <GL/glu.h>    // gluProject
#include <gtest/gtest.h>

#include <array>
#include <cmath>  // sqrt
#include <string>
#include <vector>

#include "render/show_assets.h"  // showStarted
#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/display.h"  // display
#include "render/camera.h"
#include "render/render_state.h"
#include "render/texture_units.h"
#include "support/gl_test.h"

// Exercises the render helpers in one pattern: put GL and the display globals into a known or
// deliberately wrong state, call the helper, then compare what GL reports with values worked out
// by hand. The small readers at the top fetch that state, and tables of cases feed the loops in
// the longer tests. The fixture owns the shared globals (screen size, aspects, current target,
// show flag): it saves them before a test and puts them back afterwards. GL state outlives a test,
// so tests that alter texture matrices or create textures also clean up after themselves.
static bool isOn(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

// The buffer has four elements because glGetIntegerv writes as many values as the name holds, and
// some names hold four. A matrix name writes sixteen and would overrun it; use getMatrix for
// those.
static GLint getInt(GLenum name) {
    GLint value[4] = {};
    glGetIntegerv(name, value);
    return value[0];
}

// Returns x, y, width, height in GL's order, as an array so that a whole viewport can be compared
// with one EXPECT_EQ.
static std::array<GLint, 4> viewport() {
    std::array<GLint, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

// The name must be one that yields sixteen values. They come column by column, so a translation
// sits in elements 12 to 14. For GL_TEXTURE_MATRIX the result is that of the active texture unit,
// which the caller has to select first.
static std::array<float, 16> getMatrix(GLenum name) {
    std::array<float, 16> m{};
    glGetFloatv(name, m.data());
    return m;
}

// Compared exactly, not within a tolerance. That still accepts a negative zero, which equals 0 and
// which a projection set-up can easily produce.
static const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The tolerance is for rotations: the cosine of 90 degrees, computed in floating point, may come
// out as a tiny number instead of 0.
static void expectMatrixNear(const std::array<float, 16>& actual, const std::array<float, 16>& expected) {
    for (int i = 0; i < 16; i++) EXPECT_NEAR(actual[i], expected[i], 1e-6) << "element " << i;
}

// Window coordinates with y counted from the bottom. The bytes are widened to int so that failures
// print numbers, not characters.
static std::array<int, 4> pixelAt(int x, int y) {
    std::vector<unsigned char> p = readPixels(x, y, 1, 1);
    return {p[0], p[1], p[2], p[3]};
}

// One step of slack covers rounding to 8 bits: 0.5 x 255 is 127.5, which may be stored as 127 or
// 128.
static void expectPixelNear(const std::array<int, 4>& actual, const std::array<int, 4>& expected) {
    for (int i = 0; i < 4; i++) EXPECT_NEAR(actual[i], expected[i], 1) << "channel " << i;
}

// The unit enums are consecutive, so unit k is GL_TEXTURE0_ARB + k. The choice also decides which
// texture matrix later loads and reads refer to.
static void activeUnit(int unit) { glActiveTextureARB(GL_TEXTURE0_ARB + unit); }

// Keeps the display globals of the test window (640 x 480, picture 0.75 of the height).
class Camera2D : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlToStartUp();  // no texture unit left on by an earlier draw
        savedDisplay = display;
        savedSettings = settings;
        savedStarted = showStarted;
        display.screenWidth = 640;
        display.screenHeight = 480;
        settings.pictureAspect = 0.75f;
        settings.displayAspect = 4.0f / 3.0f;
        showStarted = 0;
        resetRenderState(nullptr);
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        display = savedDisplay;
        settings = savedSettings;
        showStarted = savedStarted;
        currentTarget = nullptr;
        resetRenderState(nullptr);
        setViewport();
    }
    DisplayFacts savedDisplay;
    SetupResult savedSettings{};
    int savedStarted = 0;
};

// --- The viewport rule ---------------------------------------------------------------------

struct ViewportCase {
    const char* name;
    int screenWidth, screenHeight;
    float pictureAspect;
    int targetWidth, targetHeight;  // 0: no target, the letterboxed screen
    // The used share of the target's width and height: 1024 x 0.78125 = 800 and 512 x 0.87890625 =
    // 450.
    float uScale, vScale;
    std::array<GLint, 4> expected;
};

static const ViewportCase viewportCases[] = {
    {"800 x 600, 4:3", 800, 600, 0.75f, 0, 0, 0, 0, {0, 75, 800, 450}},
    {"1024 x 768, 4:3", 1024, 768, 0.75f, 0, 0, 0, 0, {0, 96, 1024, 576}},
    {"640 x 480, 4:3", 640, 480, 0.75f, 0, 0, 0, 0, {0, 60, 640, 360}},
    {"1920 x 1080, 16:9 has no bars", 1920, 1080, 1.0f, 0, 0, 0, 0, {0, 0, 1920, 1080}},
    // float products: 0.9f x 1050 rounds to 945, the exact 16:9 band
    {"1680 x 1050, 16:10", 1680, 1050, 0.9f, 0, 0, 0, 0, {0, 52, 1680, 945}},
    {"target used area", 800, 600, 0.75f, 1024, 512, 0.78125f, 0.87890625f, {0, 0, 800, 450}},
    {"target of a padded image", 1024, 768, 0.75f, 512, 256, 300.0f / 512, 200.0f / 256, {0, 0, 300, 200}},
    {"target used whole", 640, 480, 0.75f, 256, 256, 1, 1, {0, 0, 256, 256}},
};

// A plain function pointer is enough because the lambdas in the table capture nothing.
struct ViewportUser {
    const char* name;
    void (*call)();
};
// Functions expected to set the viewport themselves, whatever was set before the call.
static const ViewportUser viewportUsers[] = {
    {"setViewport", [] { setViewport(); }},
    {"setOrtho2D", [] { setOrtho2D(); }},
    {"applyCamera",
     [] {
         Camera cam = defaultCamera(1);
         applyCamera(&cam);
     }},
    {"clearView", [] { clearView(clearBlack); }},
    {"setOverlayState", [] { setOverlayState(0); }},
    {"fillAlpha", [] { fillAlpha(1, 0); }},
};

TEST_F(Camera2D, ViewportIsTheLetterboxOrTheTargetsUsedArea) {
    for (const ViewportCase& c : viewportCases) {
        Texture target = {0, c.uScale, c.vScale, 1, c.targetWidth, c.targetHeight, 0};
        for (const ViewportUser& user : viewportUsers) {
            SCOPED_TRACE(std::string(c.name) + ", " + user.name);
            display.screenWidth = c.screenWidth;
            display.screenHeight = c.screenHeight;
            settings.pictureAspect = c.pictureAspect;
            currentTarget = c.targetWidth ? &target : nullptr;
            glViewport(1, 2, 3, 4);
            user.call();
            EXPECT_EQ(viewport(), c.expected);
        }
    }
    currentTarget = nullptr;
}

// --- setOrtho2D and the screen quad --------------------------------------------------------

TEST_F(Camera2D, Ortho2DLoadsTheUnitSquareWithDepthPassedThrough) {
    // Spoils the projection and modelview matrices and leaves the mode on GL_TEXTURE, so the
    // checks below pass only if the call loads both matrices and selects the modelview mode
    // itself.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(3, 3, 3);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1, 2, 3);
    glMatrixMode(GL_TEXTURE);
    setOrtho2D(7);  // the argument is ignored
    // glOrtho(-1, 1, -1, 1, 1, -1) is the identity; the usual near -1, far 1 would negate z.
    EXPECT_EQ(getMatrix(GL_PROJECTION_MATRIX), identity);
    EXPECT_EQ(getMatrix(GL_MODELVIEW_MATRIX), identity);
    EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_MODELVIEW);
}

// A 2 x 2 texture: red, green in the bottom row, blue, yellow in the top row.
static Texture quadrantTexture() {
    // GL takes the first row of an upload as the bottom row, so the first eight bytes are the red
    // and green texels.
    const unsigned char texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    // Only level 0 is uploaded, and GL's default minifying filter needs mipmaps; the texture is
    // incomplete until a bind sets a filter that does without them. The caller deletes the name.
    Texture tex = {0, 1, 1, 1, 2, 2, RF_NOMIPMAP};
    glGenTextures(1, &tex.name);
    glBindTexture(GL_TEXTURE_2D, tex.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    return tex;
}

TEST_F(Camera2D, ScreenQuadCoversThePictureWithCoordinatesOnUnitsZeroAndOne) {
    Texture quadrants = quadrantTexture();
    Texture white = {0, 1, 1, 1, 1, 1, RF_NOMIPMAP};
    const unsigned char opaque[] = {255, 255, 255, 255};
    glGenTextures(1, &white.name);
    glBindTexture(GL_TEXTURE_2D, white.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, opaque);
    for (int unit = 0; unit < 2; unit++) {
        SCOPED_TRACE("unit " + std::to_string(unit));
        setOverlayState(0);
        // On the second pass unit 0 holds plain white and unit 1 the quadrants. White times a
        // colour is that colour, so the same pixels are expected, but now they depend on the
        // coordinates sent to unit 1.
        if (unit == 0)
            bindTexture(&quadrants, RF_NEAREST);
        else
            bindTexturePair(&white, 0, &quadrants, RF_NEAREST, RF_MULTIPLY);
        // Alpha 0 tells cleared pixels from drawn ones, which are opaque. glClear is not limited
        // by the viewport, so the bars are cleared too.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
        drawScreenQuad();
        // The picture spans y 60 to 420, so its quarter points are x 160 and 480, y 60 + 90 = 150
        // and 60 + 270 = 330: the middle of each texel's block, far from the edges between
        // colours.
        expectPixelNear(pixelAt(160, 150), {255, 0, 0, 255});
        expectPixelNear(pixelAt(480, 150), {0, 255, 0, 255});
        expectPixelNear(pixelAt(160, 330), {0, 0, 255, 255});
        expectPixelNear(pixelAt(480, 330), {255, 255, 0, 255});
        expectPixelNear(pixelAt(320, 30), {0, 0, 0, 0});  // the bars stay clear
        expectPixelNear(pixelAt(320, 450), {0, 0, 0, 0});
    }
    disableTextureUnits();
    glDeleteTextures(1, &quadrants.name);
    glDeleteTextures(1, &white.name);
}

// --- Cameras -------------------------------------------------------------------------------

TEST_F(Camera2D, DefaultCameraLooksAtTheOriginFromMinusZ) {
    // Two distances show that the eye's z follows the argument while the other values stay fixed.
    for (float distance : {1.0f, 25.0f}) {
        SCOPED_TRACE("distance " + std::to_string(distance));
        Camera cam = defaultCamera(distance);
        // The outer parentheses are needed: the preprocessor would otherwise split the macro's
        // arguments at the commas inside the braces.
        EXPECT_EQ((std::array<float, 3>{cam.eye[0], cam.eye[1], cam.eye[2]}),
                  (std::array<float, 3>{0, 0, -distance}));
        EXPECT_EQ((std::array<float, 3>{cam.target[0], cam.target[1], cam.target[2]}),
                  (std::array<float, 3>{0, 0, 0}));
        EXPECT_EQ((std::array<float, 3>{cam.up[0], cam.up[1], cam.up[2]}), (std::array<float, 3>{0, 1, 0}));
        EXPECT_EQ(cam.shiftX, 0.0f);
        EXPECT_EQ(cam.shiftY, 0.0f);
        EXPECT_EQ(cam.spare, 0.0f);
        EXPECT_EQ(cam.zNear, 0.1f);
        EXPECT_EQ(cam.zFar, 1000.0f);
        EXPECT_EQ(cam.fov, 90.0f);
        EXPECT_EQ(cam.roll, 0.0f);
    }
}

// Device coordinates of a world point under the current matrices and viewport.
static std::array<double, 3> project(double x, double y, double z) {
    GLdouble model[16], proj[16];
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, model, proj, view, &wx, &wy, &wz);
    // Undoes the viewport step: x and y return to -1..1 across the picture whatever its size or
    // offset, while z stays as window depth, 0 to 1. With a 640 wide viewport at 0, wx = 480 gives
    // 0.5.
    return {(wx - view[0]) / view[2] * 2 - 1, (wy - view[1]) / view[3] * 2 - 1, wz};
}

// Display aspect divided by picture aspect: (4/3) / 0.75 and 1.6 / 0.9 both give 16/9.
static const double picture = 16.0 / 9.0;  // the aspect every display mode ends up with

struct CameraCase {
    const char* name;
    float displayAspect, pictureAspect;
    float shiftX, shiftY, roll, fov;
    float up[3];
    std::array<double, 3> point;
    double x, y;  // expected device coordinates
};

// The eye is at z = -1 looking along +z, so world -x is on the right. At distance 1 the half
// height is tan(fov / 2), which is 1 for 90 degrees and 1 / sqrt(3) for 60; the half width is 16/9
// of that. A roll of 90 takes the top point to the left, at -1 / (16/9) = -0.5625, and a shift of
// 0.5 added afterwards gives -0.0625.
static const CameraCase cameraCases[] = {
    {"target in the centre", 4.0f / 3, 0.75f, 0, 0, 0, 90, {0, 1, 0}, {0, 0, 0}, 0, 0},
    {"fov 90 at distance 1 reaches the top", 4.0f / 3, 0.75f, 0, 0, 0, 90, {0, 1, 0}, {0, 1, 0}, 0, 1},
    {"16:9 wide: world -x is screen right", 4.0f / 3, 0.75f, 0, 0, 0, 90, {0, 1, 0}, {-picture, 0, 0}, 1, 0},
    {"16:10 display gives the same picture", 1.6f, 0.9f, 0, 0, 0, 90, {0, 1, 0}, {-picture, 0, 0}, 1, 0},
    {"fov 60", 4.0f / 3, 0.75f, 0, 0, 0, 60, {0, 1, 0}, {0, 1 / std::sqrt(3.0), 0}, 0, 1},
    {"shift moves the target in device units", 4.0f / 3, 0.75f, 0.25f, -0.5f, 0, 90, {0, 1, 0}, {0, 0, 0},
     0.25, -0.5},
    {"shift adds to a projected point", 4.0f / 3, 0.75f, 0.25f, -0.5f, 0, 90, {0, 1, 0}, {0, 1, 0}, 0.25, 0.5},
    {"roll turns the picture", 4.0f / 3, 0.75f, 0, 0, 90, 90, {0, 1, 0}, {0, 1, 0}, -1 / picture, 0},
    {"shift is not rolled", 4.0f / 3, 0.75f, 0.5f, 0, 90, 90, {0, 1, 0}, {0, 1, 0}, 0.5 - 1 / picture, 0},
    {"up vector", 4.0f / 3, 0.75f, 0, 0, 0, 90, {1, 0, 0}, {1, 0, 0}, 0, 1},
};

TEST_F(Camera2D, ApplyCameraProjectsWithShiftThenPerspectiveThenRoll) {
    for (const CameraCase& c : cameraCases) {
        SCOPED_TRACE(c.name);
        settings.displayAspect = c.displayAspect;
        settings.pictureAspect = c.pictureAspect;
        Camera cam = defaultCamera(1);
        cam.shiftX = c.shiftX;
        cam.shiftY = c.shiftY;
        cam.roll = c.roll;
        cam.fov = c.fov;
        for (int i = 0; i < 3; i++) cam.up[i] = c.up[i];
        applyCamera(&cam);
        std::array<double, 3> p = project(c.point[0], c.point[1], c.point[2]);
        EXPECT_NEAR(p[0], c.x, 1e-5);
        EXPECT_NEAR(p[1], c.y, 1e-5);
    }
}

TEST_F(Camera2D, ApplyCameraMapsNearAndFarAndResetsTheTextureMatrix) {
    Camera cam = defaultCamera(1);
    cam.zNear = 0.5f;
    cam.zFar = 10;
    cam.eye[1] = 2;  // looks along (0, -2, 1) at the origin
    // Leaves an offset in the texture matrix and the mode on projection, so both checks after the
    // call depend on applyCamera resetting them.
    glMatrixMode(GL_TEXTURE);
    glTranslatef(0.5f, 0, 0);
    glMatrixMode(GL_PROJECTION);
    applyCamera(&cam);
    EXPECT_EQ(getMatrix(GL_TEXTURE_MATRIX), identity);
    EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_MODELVIEW);
    const double length = std::sqrt(5.0);
    struct { double distance, depth; } depths[] = {{0.5, 0}, {10, 1}};
    for (const auto& d : depths) {
        // The eye is (0, 2, -1) and the origin is sqrt(5) away, so t is the fraction of that way.
        // Distance 0.5 gives t = 0.2236 and the point (0, 1.5528, -0.7764), which lies on the near
        // plane.
        double t = d.distance / length;  // along the view axis from the eye
        std::array<double, 3> p = project(0, 2 - 2 * t, -1 + t);
        EXPECT_NEAR(p[0], 0, 1e-5);
        EXPECT_NEAR(p[1], 0, 1e-5);
        EXPECT_NEAR(p[2], d.depth, 1e-5) << "distance " << d.distance;
    }
}

// --- Fog and the alpha fill ----------------------------------------------------------------

TEST_F(Camera2D, LinearFogSetsEveryParameter) {
    const float colour[4] = {0.25f, 0.5f, 0.75f, 1};
    // Density 1 and the hint GL_DONT_CARE are GL's defaults, so without these other values a
    // missing call would go unnoticed.
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogf(GL_FOG_DENSITY, 0.25f);
    glHint(GL_FOG_HINT, GL_NICEST);
    setLinearFog(colour, 3, 40);
    EXPECT_TRUE(isOn(GL_FOG));
    EXPECT_EQ(getInt(GL_FOG_MODE), GL_LINEAR);
    float value[4] = {};
    glGetFloatv(GL_FOG_DENSITY, value);
    EXPECT_EQ(value[0], 1.0f);
    glGetFloatv(GL_FOG_START, value);
    EXPECT_EQ(value[0], 3.0f);
    glGetFloatv(GL_FOG_END, value);
    EXPECT_EQ(value[0], 40.0f);
    glGetFloatv(GL_FOG_COLOR, value);
    // Exact comparison works because 0.25, 0.5 and 0.75 have exact binary forms.
    EXPECT_EQ((std::array<float, 4>{value[0], value[1], value[2], value[3]}),
              (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(getInt(GL_FOG_HINT), GL_DONT_CARE);
}

struct FillCase {
    float alpha;
    RenderFlags flags;
    int bandAlpha;
};
// The alpha cleared beforehand is 0.25, stored as 64; adding instead of writing would give about
// 64 + 128 = 192 in the last case.
static const FillCase fillCases[] = {
    {1.0f, 0, 255},
    {0.5f, 0, 128},
    {0.0f, 0, 0},
    {0.5f, RF_ADD, 128},  // blending is switched off: the alpha is written, not added
};

TEST_F(Camera2D, FillAlphaWritesOnlyTheAlphaOfThePicture) {
    for (const FillCase& c : fillCases) {
        SCOPED_TRACE("alpha " + std::to_string(c.alpha) + ", flags " + std::to_string(c.flags));
        // In bytes this is 51, 102, 153 and 64, the values expected wherever the fill does not
        // write.
        glClearColor(0.2f, 0.4f, 0.6f, 0.25f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Texturing and fog are switched on so that the checks at the end show fillAlpha turning
        // them off.
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_FOG);
        fillAlpha(c.alpha, c.flags);
        expectPixelNear(pixelAt(320, 240), {51, 102, 153, c.bandAlpha});
        expectPixelNear(pixelAt(320, 30), {51, 102, 153, 64});  // outside the picture
        // The colour mask must be fully open again: glClear obeys it, so a mask left at alpha only
        // would also spoil the next case's clear.
        GLint mask[4] = {};
        glGetIntegerv(GL_COLOR_WRITEMASK, mask);
        EXPECT_EQ((std::array<GLint, 4>{mask[0], mask[1], mask[2], mask[3]}), (std::array<GLint, 4>{1, 1, 1, 1}));
        EXPECT_FALSE(isOn(GL_BLEND));
        EXPECT_FALSE(isOn(GL_TEXTURE_2D));
        EXPECT_FALSE(isOn(GL_FOG));
        EXPECT_FALSE(isOn(GL_DEPTH_TEST));
    }
}

// --- Texture-matrix helpers ----------------------------------------------------------------

struct MatrixHelperCase {
    const char* name;
    void (*call)();
    int unit;  // the unit whose matrix changes; -1: none
    // Column by column, the start matrix times the helper's. Translating unit 1, which starts at
    // scale 2, by (0.5, 0.25) puts 1 and 0.5 in elements 12 and 13; scaling unit 3 by 0.5 turns 4
    // into 2. Left empty where the unit is -1, since it is then not compared.
    std::array<float, 16> expected;
};

// Unit k starts with the matrix scale(k + 1, k + 1, 1).
static const MatrixHelperCase matrixHelperCases[] = {
    {"scale unit 0", [] { scaleTextureMatrix(0, 2, 3, 1); }, 0, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    {"translate unit 1", [] { translateTextureMatrix(1, 0.5f, 0.25f, 0); }, 1,
     {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 1, 0.5f, 0, 1}},
    {"rotate unit 2", [] { rotateTextureMatrix(2, 90, 0, 0, 1); }, 2,
     {0, 3, 0, 0, -3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    {"scale unit 3", [] { scaleTextureMatrix(3, 0.5f, 0.5f, 2); }, 3,
     {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}},
    {"translate unit 4", [] { translateTextureMatrix(4, 0.5f, 0.5f, 0); }, -1, {}},
    {"scale unit -1", [] { scaleTextureMatrix(-1, 2, 2, 2); }, -1, {}},
    {"rotate unit 7", [] { rotateTextureMatrix(7, 45, 0, 0, 1); }, -1, {}},
};

// The scale differs from unit to unit, so a change that lands on the wrong unit shows up there as
// well as on the intended one.
static std::array<float, 16> startMatrix(int unit) {
    float s = (float)(unit + 1);
    return {s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Every unit the context has is watched: it may have more than the four the show uses.
TEST_F(Camera2D, TextureMatrixHelpersChangeOneUnitAndRestoreModeAndUnit) {
    const int units = getInt(GL_MAX_TEXTURE_UNITS_ARB);
    for (const MatrixHelperCase& c : matrixHelperCases) {
        SCOPED_TRACE(c.name);
        glMatrixMode(GL_TEXTURE);
        for (int unit = 0; unit < units; unit++) {
            activeUnit(unit);
            glLoadMatrixf(startMatrix(unit).data());
        }
        // Starts from unit 2 and projection mode. The mode is expected back as it was, but the
        // active unit is expected to be 0, not 2, even for unit numbers that change no matrix.
        activeUnit(2);
        glMatrixMode(GL_PROJECTION);
        c.call();
        EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
        EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_PROJECTION);
        for (int unit = 0; unit < units; unit++) {
            SCOPED_TRACE("unit " + std::to_string(unit));
            activeUnit(unit);
            // Units other than the named one must still hold their start matrix; for a case with
            // unit -1 that means all of them.
            expectMatrixNear(getMatrix(GL_TEXTURE_MATRIX), unit == c.unit ? c.expected : startMatrix(unit));
        }
        activeUnit(0);
    }
    glMatrixMode(GL_TEXTURE);
    // Texture matrices would stay scaled for later tests. Counting down leaves unit 0 active at
    // the end.
    for (int unit = units - 1; unit >= 0; unit--) {
        activeUnit(unit);
        glLoadIdentity();
    }
    glMatrixMode(GL_MODELVIEW);
}

// After a bind, a translation is in the image's 0..1 units: it is scaled with the texture.
TEST_F(Camera2D, TranslationAfterABindIsInImageUnits) {
    // No image is uploaded because nothing is drawn; the bind matters here for the scale it puts
    // in the texture matrix.
    Texture tex = {0, 0.5f, 0.25f, 1, 4, 4, RF_NOMIPMAP};
    glGenTextures(1, &tex.name);
    bindTexture(&tex, 0);
    translateTextureMatrix(0, 0.5f, 1, 0);
    std::array<float, 16> m = getMatrix(GL_TEXTURE_MATRIX);
    // The offset passes through the scale: 0.5 x 0.5 = 0.25 across and 1 x 0.25 = 0.25 up, while
    // the scale itself stays in elements 0 and 5.
    EXPECT_EQ(m[12], 0.25f);
    EXPECT_EQ(m[13], 0.25f);
    EXPECT_EQ(m[0], 0.5f);
    EXPECT_EQ(m[5], 0.25f);
    disableTextureUnits();
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDeleteTextures(1, &tex.name);
}
