// The sparkle texture on a GL context: the squares' size, drift and group, the picture copied into
// sparkleTexture, the state the effect leaves, and its 2000 draws on the first call.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>  // exit
#include <string>
#include <vector>

#include "render/render_textures.h"  // createBlankTexture
#include "render/show_assets.h"             // sparkleTexture
#include "effects/sparkle.h"
#include "effects/sparkle_parts.h"
#include "render/camera.h"        // currentTarget
#include "render/render_state.h"  // resetRenderState
#include "support/gl_test.h"
#include "support/replay_random.h"  // nextSeed, ReplayGenerator

class SparkleTest : public ::testing::Test {
protected:
    // The start-up list's 256 x 256 blank texture, whatever other tests left in the global.
    void SetUp() override {
        requireGlContext();
        static Texture* own = createBlankTexture(256, 256, 1.0f, 1.0f, 1.0f, 32);
        saved = showAssets;
        showAssets.sparkleTexture = own;
        resetRenderState(nullptr);
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        resetRenderState(nullptr);
        showAssets = saved;
    }
    AssetRegistry saved{};
};

// RGBA texels of sparkleTexture, rows bottom-up.
static std::vector<unsigned char> sparkleTexels() {
    std::vector<unsigned char> texels(256 * 256 * 4);
    glBindTexture(GL_TEXTURE_2D, showAssets.sparkleTexture->name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// u and v must lie in 0..255, as nothing checks them. A grey texel is neither white nor black by
// these two tests, so it counts as wrong both inside and outside a square.
static bool isWhite(const std::vector<unsigned char>& texels, int u, int v) {
    const unsigned char* p = &texels[((size_t)v * 256 + u) * 4];
    return p[0] > 250 && p[1] > 250 && p[2] > 250;
}

static bool isBlack(const std::vector<unsigned char>& texels, int u, int v) {
    const unsigned char* p = &texels[((size_t)v * 256 + u) * 4];
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

// Borders in the coordinates of the points, where the whole texture spans -1 to 1 both ways and
// one texel is 1/128 wide.
struct Square {
    double left, right, bottom, top;
};

// The ten squares as the effect describes them, computed here on their own.
static std::vector<Square> expectedSquares(float size, float phase, int group) {
    // Half the side grows with the square of size: 0.36514837 squared is about 0.1333, which gives
    // 0.1.
    double s = 0.75 * size * size;
    std::vector<Square> squares;
    for (int i = 0; i < 10; i++) {
        // Each group owns ten points in a row, so group 137 becomes 37 and uses points 370 to 379.
        // The group must not be negative here, because % would keep the sign and index before the
        // table.
        const Vec3& p = sparklePoints[(group % 100) * 10 + i];
        // Each axis drifts by at most 0.5, and the i terms set the squares out of step with each
        // other.
        double dx = 0.5 * std::sin(2.4728 * phase + 5.265 * i), dy = 0.5 * std::sin(4.1729 * phase + 7.287 * i);
        squares.push_back({p.x - s + dx, p.x + s + dx, p.y - s + dy, p.y + s + dy});
    }
    return squares;
}

// Texels whose centre lies within half a texel of a square's border may go either way.
enum Coverage { OUTSIDE, BORDER, INSIDE };
static Coverage coverage(const std::vector<Square>& squares, double x, double y) {
    // Half a texel, since 256 texels share a width of 2.
    const double half = 1.0 / 256;
    Coverage c = OUTSIDE;
    for (const Square& q : squares) {
        bool inside = x > q.left + half && x < q.right - half && y > q.bottom + half && y < q.top - half;
        bool near = x > q.left - half && x < q.right + half && y > q.bottom - half && y < q.top + half;
        // One square that covers the texel settles it, so this returns at once. A border hit is
        // only remembered, because a later square may still cover the same texel.
        if (inside) return INSIDE;
        if (near) c = BORDER;
    }
    return c;
}

TEST(SparkleParts, HalfSideOffsetsAndGroups) {
    EXPECT_EQ(sparkleHalfSide(0), 0.0f);
    EXPECT_EQ(sparkleHalfSide(1), 0.75f);
    EXPECT_FLOAT_EQ(sparkleHalfSide(0.5f), 0.1875f);
    // Phase 0: the first square stays put, the second moves by (0.5 sin 5.265, 0.5 sin 7.287).
    SparkleOffset first = sparkleOffset(0, 0), second = sparkleOffset(0, 1);
    EXPECT_EQ(first.dx, 0.0f);
    EXPECT_EQ(first.dy, 0.0f);
    // Exact equality holds only if the sine is worked out in double and rounded to float at the
    // end.
    EXPECT_EQ(second.dx, (float)(0.5 * std::sin(5.265)));
    EXPECT_EQ(second.dy, (float)(0.5 * std::sin(7.287)));
    SparkleOffset later = sparkleOffset(2.0f, 3);
    EXPECT_EQ(later.dx, (float)(0.5 * std::sin(2.4728 * 2 + 5.265 * 3)));
    EXPECT_EQ(later.dy, (float)(0.5 * std::sin(4.1729 * 2 + 7.287 * 3)));
    // Pairs of a group and its first point. Group -3 must wrap to 97 and give 970, which a bare %
    // would not do.
    const int groups[][2] = {{0, 0}, {1, 10}, {99, 990}, {100, 0}, {137, 370}, {-3, 970}};
    for (const auto& g : groups) EXPECT_EQ(sparkleFirstPoint(g[0]), g[1]) << "group " << g[0];
}

TEST_F(SparkleTest, SizeZeroLeavesTheTextureBlack) {
    sparkleTextureEffect(1.0f, 0.3f, 0);  // something white in it first
    std::vector<unsigned char> before = sparkleTexels();
    bool anyWhite = false;
    for (int v = 0; v < 256 && !anyWhite; v++)
        for (int u = 0; u < 256 && !anyWhite; u++) anyWhite = isWhite(before, u, v);
    // Without white texels to begin with, a second call that did nothing could pass as one that
    // cleared the picture.
    ASSERT_TRUE(anyWhite);
    sparkleTextureEffect(0.0f, 0.3f, 0);
    std::vector<unsigned char> texels = sparkleTexels();
    int lit = 0;
    for (int v = 0; v < 256; v++)
        for (int u = 0; u < 256; u++) lit += !isBlack(texels, u, v);
    EXPECT_EQ(lit, 0);
}

TEST_F(SparkleTest, SquaresLieWhereThePointsAndTheDriftPutThem) {
    struct Case {
        float size, phase;
        int group;
    } cases[] = {
        {0.36514837f, 0.0f, 0},  // half side 0.1: about 26 texels across
        {0.5f, 1.7f, 1},
        {0.25f, 0.5f, 137},  // the group is taken modulo 100
        {0.8f, 3.2f, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + ", group " + std::to_string(c.group));
        sparkleTextureEffect(c.size, c.phase, c.group);
        std::vector<unsigned char> texels = sparkleTexels();
        std::vector<Square> squares = expectedSquares(c.size, c.phase, c.group);
        int wrong = 0, white = 0;
        for (int v = 0; v < 256; v++) {
            for (int u = 0; u < 256; u++) {
                // Takes the centre of the texel to the range of the points: u = 0 gives about
                // -0.996 and u = 255 about 0.996.
                Coverage k = coverage(squares, (u + 0.5) / 128 - 1, (v + 0.5) / 128 - 1);
                white += isWhite(texels, u, v);
                // Border texels are left out of both checks, as rasterising may fill them or not.
                if (k == INSIDE && !isWhite(texels, u, v)) wrong++;
                if (k == OUTSIDE && !isBlack(texels, u, v)) wrong++;
            }
        }
        EXPECT_EQ(wrong, 0);
        // Guards against a case whose squares all drift off the texture, where a black picture
        // would match everywhere.
        EXPECT_GT(white, 0);
    }
}

// A square well inside the texture and clear of the others, measured along the row through its
// centre.
TEST_F(SparkleTest, ASquareOfHalfSideOneTenthIsAbout26TexelsAcross) {
    const float size = 0.36514837f;
    sparkleTextureEffect(size, 0.0f, 0);
    std::vector<unsigned char> texels = sparkleTexels();
    std::vector<Square> squares = expectedSquares(size, 0.0f, 0);
    int measured = 0;
    for (size_t i = 0; i < squares.size(); i++) {
        Square q = squares[i];
        // Besides leaving out cut-off squares, this margin of about six texels lets the scans
        // below end on black before they reach the end of the row.
        if (q.left < -0.95 || q.right > 0.95 || q.bottom < -0.95 || q.top > 0.95) continue;
        std::vector<Square> others = squares;
        others.erase(others.begin() + (long)i);
        double cx = (q.left + q.right) / 2, cy = (q.bottom + q.top) / 2;
        bool clear = true;
        // Walks the centre row in half-texel steps, starting and ending 0.05 beyond the square. A
        // neighbour touching the row would lengthen the white run and spoil the measurement.
        for (double x = q.left - 0.05; x <= q.right + 0.05; x += 1.0 / 256)
            clear = clear && coverage(others, x, cy) == OUTSIDE;
        if (!clear) continue;
        int cu = (int)((cx + 1) * 128), cv = (int)((cy + 1) * 128);
        ASSERT_TRUE(isWhite(texels, cu, cv)) << "square " << i;
        int left = cu, right = cu;
        while (isWhite(texels, left - 1, cv)) left--;
        while (isWhite(texels, right + 1, cv)) right++;
        // The width of 0.2 is 25.6 texels, so 25 or 26 texel centres fall inside, depending on
        // where the square lies.
        EXPECT_GE(right - left + 1, 25) << "square " << i;
        EXPECT_LE(right - left + 1, 26) << "square " << i;
        measured++;
    }
    // If every square were skipped above, the loop would have checked nothing.
    EXPECT_GT(measured, 0) << "no square of group 0 stands alone";
}

TEST_F(SparkleTest, LeavesTheTargetAtTheSparkleTexture) {
    sparkleTextureEffect(0.5f, 1.0f, 0);
    EXPECT_EQ(currentTarget, showAssets.sparkleTexture);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 256);
    EXPECT_EQ(viewport[3], 256);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

// In a fresh process (the death-test child re-runs this test alone) the point table is unbuilt.
TEST_F(SparkleTest, FirstCallDrawsTwoThousandValuesXThenY) {
    // The statement runs in a child process that reports its verdict by exit code, with the list
    // of problems on standard error. Two draws for each of 1000 points make the 2000 expected.
    EXPECT_EXIT(
        {
            std::string problems;
            uint32_t seed = randomSeed();
            uint64_t before = randomDrawCount();
            sparkleTextureEffect(0.5f, 0.0f, 0);
            uint64_t first = randomDrawCount() - before;
            sparkleTextureEffect(0.5f, 1.0f, 0);
            uint64_t second = randomDrawCount() - before - first;
            if (first != 2000) problems += "first call drew " + std::to_string(first) + "; ";
            if (second != 0) problems += "second call drew " + std::to_string(second) + "; ";
            for (int i = 0; i < 1000; i++) {
                // The seed was read before the effect ran, so one step per draw replays the same
                // sequence: point 3 takes draws 6 and 7.
                seed = nextSeed(seed);
                // Stretches a draw from 0..1 to -1..1, so 0.25 becomes -0.5. It is rounded to
                // float once, as the comparison below is exact.
                float x = (float)(2.0 * floatOfSeed(seed) - 1);
                seed = nextSeed(seed);
                float y = (float)(2.0 * floatOfSeed(seed) - 1);
                if (sparklePoints[i].x != x || sparklePoints[i].y != y || sparklePoints[i].z != 0) {
                    problems += "point " + std::to_string(i) + " is not (x, y, 0) of draws " +
                                std::to_string(2 * i) + ", " + std::to_string(2 * i + 1);
                    // One slip in the sequence would upset the points after it too, so only the
                    // first mismatch is reported.
                    break;
                }
            }
            fprintf(stderr, "%s\n", problems.c_str());
            exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
