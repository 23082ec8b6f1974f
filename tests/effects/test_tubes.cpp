// The tube effects: the warped texture coordinate, the image of each segment, the quads of a
// segment, the nested tubes' drawing order, the quads drawn, and pictures of a tube seen from the
// side and of the nested tubes from inside.
#include <GL/gl.h>
#include <GL/glu.h>  // gluProject
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "render/render_textures.h"  // createSolidTexture
#include "render/show_assets.h"             // diagramTextures, sparkleTexture
#include "effects/tubes.h"
#include "effects/tubes_parts.h"
#include "render/camera.h"
#include "render/render_state.h"
#include "support/gl_test.h"

TEST(TubeParts, WarpedTextureCoordinate) {
    // The whole part of x is kept and its fraction f is looked up in a 1024-entry table of f to
    // the power 1.5. So 0.25 gives 0.125, and 1.5 gives 1 + 0.35355339.
    const float cases[][2] = {
        {0.0f, 0.0f},     {0.0625f, 0.015625f}, {0.25f, 0.125f}, {0.5f, 0.35355339f},
        {1.0f, 1.0f},  // the last slice's right edge: 1 + warp[0]
        {1.5f, 1.35355339f}, {2.0f, 2.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(tubeTexCoordS(c[0]), c[1]) << "x = " << c[0];
    EXPECT_EQ(tubeWarpTable[0], 0.0f);
    EXPECT_FLOAT_EQ(tubeWarpTable[512], 0.35355339f);
    EXPECT_FLOAT_EQ(tubeWarpTable[1023], (float)std::pow(1023 / 1024.0, 1.5));
    // A strictly rising table keeps the image from standing still or running backwards between
    // neighbouring slices.
    for (int i = 1; i < 1024; i++) ASSERT_GT(tubeWarpTable[i], tubeWarpTable[i - 1]) << i;
}

TEST(TubeParts, ImageOfEachSegment) {
    // The sum of base and segment is taken modulo the image count, and a negative remainder is
    // then raised to 0. With four images, 5 - 1 = 4 gives image 0 and 6 + 1 = 7 gives image 3. C++
    // remainders keep the sign of the dividend, hence the negative cases.
    struct Case {
        float base;
        int seg, count, expected;
    } cases[] = {
        {0, -1, 4, 0},  // before the first image: index 0, not the last image
        {0, 0, 4, 0},  {0, 1, 4, 1}, {3, 1, 4, 0}, {5, -1, 4, 0}, {6, 1, 4, 3},
        {-2, 1, 4, 0},  // -1 becomes 0
        {-6, 1, 4, 0},  // -5 remainder -1 becomes 0
        {9, 0, 3, 0},  {10, 0, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tubeImageIndex(c.base, c.seg, c.count), c.expected) << "base " << c.base << ", seg " << c.seg;
}

// Radius 16, segment length 256, 16 slices around and 32 rings along, so one ring is 8 units deep.
// The last value is the fraction of a segment by which the tube has moved towards negative z.
static TubeShape nestedShape(float frac) { return TubeShape{16, 1, 1, 256, 1, 16, 32, 0, frac}; }

static double radial(const Vec3& p) { return std::sqrt((double)p.x * p.x + (double)p.y * p.y); }

TEST(TubeParts, SegmentsStartWhereThePositionPutsThem) {
    // A ring starts at (seg - frac) * 256 plus ring * 8, all times the length scale. For segment
    // 1, ring 31 that is 256 + 248 = 504, ending at 512; with frac 0.25, segment 0 starts at -64.
    struct Case {
        const char* name;
        TubeShape shape;
        int seg, ring;
        float z0, z1;
    } cases[] = {
        {"current segment", nestedShape(0), 0, 0, 0, 8},
        {"segment before it", nestedShape(0), -1, 0, -256, -248},
        {"last ring of the segment after", nestedShape(0), 1, 31, 504, 512},
        {"a quarter period on", nestedShape(0.25f), 0, 0, -64, -56},
        {"half length", TubeShape{16, 1, 1, 256, 0.5f, 16, 32, 0, 0}, -1, 0, -128, -124},
    };
    for (const Case& c : cases) {
        TubeQuad q;
        tubeQuad(&c.shape, c.seg, c.ring, 3, &q);
        // Corners 0 and 1 lie on the ring's starting edge and corners 2 and 3 on its far edge, so
        // z is the same within each pair.
        EXPECT_FLOAT_EQ(q.corners[0].z, c.z0) << c.name;
        EXPECT_FLOAT_EQ(q.corners[1].z, c.z0) << c.name;
        EXPECT_FLOAT_EQ(q.corners[2].z, c.z1) << c.name;
        EXPECT_FLOAT_EQ(q.corners[3].z, c.z1) << c.name;
    }
}

TEST(TubeParts, CornersGoAroundTheAxisFromAnEighthTurn) {
    TubeShape shape = nestedShape(0);
    TubeQuad q;
    tubeQuad(&shape, 0, 0, 0, &q);
    // Slice 0 starts at PI/4: x = sin, y = cos.
    EXPECT_NEAR(q.corners[0].x, 16 * std::sin(PI / 4), 1e-5);
    EXPECT_NEAR(q.corners[0].y, 16 * std::cos(PI / 4), 1e-5);
    // Corner 1 is one slice further round, 2 * PI / 16 past corner 0.
    EXPECT_NEAR(q.corners[1].x, 16 * std::sin(2 * PI / 16 + PI / 4), 1e-5);
    for (int slice = 0; slice < 16; slice++) {
        tubeQuad(&shape, 0, 5, slice, &q);
        for (const Vec3& p : q.corners) EXPECT_NEAR(radial(p), 16, 1e-4) << "slice " << slice;
        // The face normal points at the axis, towards a viewer inside the tube.
        double mx = (q.corners[0].x + q.corners[1].x) / 2, my = (q.corners[0].y + q.corners[1].y) / 2;
        double m = std::sqrt(mx * mx + my * my);
        // Dividing by m makes this the cosine between the normal and the outward direction at the
        // middle of the quad's edge. Close to -1 means the normal points straight inwards.
        EXPECT_LT((q.normal.x * mx + q.normal.y * my) / m, -0.99) << "slice " << slice;
        EXPECT_NEAR(q.normal.z, 0, 1e-6);
    }
    // The twist adds to the built-in eighth turn: PI/4 + PI/4 = PI/2, where the sine is 1 and the
    // cosine 0. The x scale then doubles 16 to 32 and y stays at 0.
    TubeShape turned = shape;
    turned.twist = (float)(PI / 4);
    turned.radiusScaleX = 2;
    tubeQuad(&turned, 0, 0, 0, &q);
    EXPECT_NEAR(q.corners[0].x, 32, 1e-4);  // a quarter turn on, stretched along x
    EXPECT_NEAR(q.corners[0].y, 0, 1e-4);
}

TEST(TubeParts, TextureCoordinatesOfTheCorners) {
    TubeShape shape = nestedShape(0);
    TubeQuad q;
    tubeQuad(&shape, 0, 0, 15, &q);  // the last slice: x1 = 1
    // Corners 0 and 3 share the slice's left edge, corners 1 and 2 its right edge. The second
    // coordinate falls from 1 at ring 0 by 1/32 per ring, so the last ring ends at 0.
    EXPECT_FLOAT_EQ(q.st[0][0], tubeTexCoordS(15 / 16.0f));
    EXPECT_EQ(q.st[1][0], 1.0f);
    EXPECT_EQ(q.st[2][0], 1.0f);
    EXPECT_EQ(q.st[0][1], 1.0f);
    EXPECT_EQ(q.st[1][1], 1.0f);
    EXPECT_FLOAT_EQ(q.st[2][1], 1 - 1 / 32.0f);
    EXPECT_FLOAT_EQ(q.st[3][1], 1 - 1 / 32.0f);
    tubeQuad(&shape, 0, 31, 8, &q);  // halfway round, the last ring
    EXPECT_FLOAT_EQ(q.st[0][0], 0.35355339f);
    EXPECT_FLOAT_EQ(q.st[3][0], 0.35355339f);
    EXPECT_NEAR(q.st[2][1], 0.0f, 1e-7);
}

TEST(TubeParts, NestedTubesDrawTheWallNearestTheEyeLast) {
    // The wall nearest the eye moves to the last place and the other three stay in rising order of
    // radius. On a tie the larger wall goes last: at distance 20, walls 16 and 24 are both 4 away
    // and 24 is drawn last.
    struct Case {
        const char* name;
        float eye[3];
        float radii[4];
    } cases[] = {
        {"eye at the origin", {0, 0, 0}, {24, 32, 48, 16}},
        {"between the first two walls", {0, 0, 20}, {16, 32, 48, 24}},
        {"outside them all", {0, 30, 40}, {16, 24, 32, 48}},
        {"on no axis", {0, 0, -28}, {16, 24, 48, 32}},
    };
    for (const Case& c : cases) {
        NestedTube tubes[4];
        orderNestedTubes(c.eye, tubes);
        // The eye's distance is measured from the origin over all three axes, not from the z axis,
        // so an eye at (0, 0, 20) counts as 20 units out although it sits on the tubes' axis.
        double d = std::sqrt((double)c.eye[0] * c.eye[0] + (double)c.eye[1] * c.eye[1] + (double)c.eye[2] * c.eye[2]);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(tubes[i].radius, c.radii[i]) << c.name << ", place " << i;
            // The radius and its diagram offset travel together.
            int offset = tubes[i].radius == 16 ? 0 : tubes[i].radius == 24 ? 1 : tubes[i].radius == 32 ? 2 : 3;
            EXPECT_EQ(tubes[i].offset, offset) << c.name;
            EXPECT_FLOAT_EQ(tubes[i].distance, (float)std::fabs(tubes[i].radius - d)) << c.name;
        }
    }
}

// ---- drawing

static Texture* solid(int r, int g, int b, int a) { return createSolidTexture(4, 4, r, g, b, a, 1, 1, 1, 32); }

class TubeDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        static Texture* colours[4] = {solid(255, 0, 0, 255), solid(0, 255, 0, 255), solid(0, 0, 255, 255),
                                      solid(255, 255, 0, 255)};
        static Texture* halfGrey = solid(128, 128, 128, 255);
        images = colours;
        overlay = halfGrey;
        savedAssets = showAssets;
        resetRenderState(clearBlack);
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        showAssets = savedAssets;
        resetRenderState(nullptr);
        disableTextureUnits();  // the tubes leave unit 1 on
    }
    // The nested tubes' textures: plain white diagrams under a half-grey sparkle.
    void useStandInDiagrams() {
        static Texture* white = solid(255, 255, 255, 255);
        for (int i = 0; i < 4; i++) showAssets.diagramTextures[i] = white;
        showAssets.sparkleTexture = overlay;
    }
    Texture** images = nullptr;
    Texture* overlay = nullptr;
    AssetRegistry savedAssets{};
};

// Draws one tube of the size used throughout these tests. The textures array must hold four
// entries, since the count is fixed at 4 here.
static void drawTube(float pos, Texture* const* textures, const Texture* overlay, int extraSegments,
                     RenderFlags flags) {
    TubeDraw tube = plainTube();
    tube.pos = pos;
    tube.textures = textures;
    tube.textureCount = 4;
    tube.overlay = overlay;
    tube.radius = 16;
    tube.segmentLength = 256;
    tube.extraSegments = extraSegments;
    tube.renderFlags = flags;
    tubeEffect(tube);
}

TEST_F(TubeDrawing, QuadsPerTube) {
    // Extra segments are added on both sides of the current one, giving 1 + 2 * extra segments of
    // 16 * 32 = 512 quads. One extra therefore means 3 * 512 = 1536.
    const int extras[][2] = {{0, 512}, {1, 1536}, {2, 2560}};
    for (const auto& e : extras) {
        // The counter runs on across draws, so only the difference belongs to this tube.
        long before = tubeQuadsDrawn;
        drawTube(1.0f, images, overlay, e[0], RF_NOCULL);
        EXPECT_EQ(tubeQuadsDrawn - before, e[1]) << "extra segments " << e[0];
    }
    useStandInDiagrams();
    long before = tubeQuadsDrawn;
    nestedTubesEffect(3.0f, 0.8f, 0, 0, 0, RF_ALPHA | RF_NOCULL);
    // Equal to four tubes of three segments at 512 quads a segment.
    EXPECT_EQ(tubeQuadsDrawn - before, 6144);
}

TEST_F(TubeDrawing, AlphaFlagSetsTheTubesAlphaTest) {
    drawTube(1.0f, images, nullptr, 0, RF_ALPHA | RF_NOCULL);
    // The state is read after the draw, so the test relies on the tube leaving its alpha test
    // switched on. With 8-bit alpha a reference of 0.0625 rejects 15 and passes 16.
    GLint func = 0;
    GLfloat ref = 0;
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &func);
    glGetFloatv(GL_ALPHA_TEST_REF, &ref);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(func, GL_GREATER);
    EXPECT_FLOAT_EQ(ref, 0.0625f);
}

// Colour of the pixel that a world point falls on. It uses the matrices and viewport current at
// the call, so the camera of the draw must still be applied. Depth is ignored: the result is
// whatever ended up visible at that pixel, even if something hides the point.
static std::array<int, 3> pixelOf(double x, double y, double z) {
    double model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double wx, wy, wz;
    gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
    std::vector<unsigned char> p = readPixels((int)wx, (int)wy, 1, 1);
    return {p[0], p[1], p[2]};
}

// Seen from the side: three segments of 256 along z, each with the image its index picks.
TEST_F(TubeDrawing, SegmentsShowTheirImagesAlongTheAxis) {
    const std::array<int, 3> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0}, black{0, 0, 0};
    struct Sample {
        float z;
        std::array<int, 3> colour;
    };
    // One unit of pos moves the tube by two segments; the whole part picks the images and the rest
    // shifts the tube. Pos 1.75 gives 3.5: segments -1, 0 and 1 show images 2, 3 and 4 mod 4 = 0,
    // and the run starts at -384 instead of -256. Pos 2.5 gives exactly 5, so nothing shifts and
    // the images are 0, 1 and 2.
    struct Case {
        float pos;
        std::vector<Sample> samples;
    } cases[] = {
        {0.0f, {{-384, black}, {-128, red}, {128, red}, {384, green}, {640, black}}},  // segment -1 shows image 0
        {2.5f, {{-384, black}, {-128, red}, {128, green}, {384, blue}, {640, black}}},
        {1.75f, {{-450, black}, {-256, blue}, {0, yellow}, {256, red}, {450, black}}},  // half a segment on
    };
    for (const Case& c : cases) {
        resetRenderState(clearBlack);
        Camera cam = defaultCamera(1);
        cam.eye[0] = 600;
        // Eye and target share z = 128, the middle of the unshifted run from -256 to 512, so the
        // three segments and the black beyond both ends are in view.
        cam.eye[2] = 128;
        cam.target[2] = 128;
        applyCamera(&cam);
        glColor4f(1, 1, 1, 1);
        drawTube(c.pos, images, nullptr, 1, RF_NOCULL);
        for (const Sample& s : c.samples) {
            // The point (16, 0, z) is on the side of the wall that faces the eye at positive x.
            std::array<int, 3> got = pixelOf(16, 0, s.z);
            for (int ch = 0; ch < 3; ch++)
                EXPECT_NEAR(got[ch], s.colour[ch], 2) << "pos " << c.pos << ", z " << s.z << ", channel " << ch;
        }
    }
}

// From inside: the innermost wall, drawn last, at 0.8 brightness times the half-grey sparkle.
TEST_F(TubeDrawing, NestedTubesAreTheDiagramsTimesTheSparkleAtTheirBrightness) {
    useStandInDiagrams();
    Camera cam = defaultCamera(1);
    // An eye at the origin is nearest the wall of radius 16, which puts that wall last in the
    // drawing order.
    cam.eye[2] = 0;
    cam.target[2] = 1;
    applyCamera(&cam);
    nestedTubesEffect(3.0f, 0.8f, 0, 0, 0, RF_ALPHA | RF_NOCULL);
    // A point on the innermost wall, 40 units ahead, using the tubes' own convention of x from the
    // sine and y from the cosine.
    std::array<int, 3> wall = pixelOf(16 * std::sin(1.0), 16 * std::cos(1.0), 40);
    for (int ch = 0; ch < 3; ch++) EXPECT_NEAR(wall[ch], 102, 3) << "channel " << ch;  // 0.8 x 0.5 of 255
}
