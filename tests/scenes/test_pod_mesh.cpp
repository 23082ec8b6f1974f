#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "assets/analysis.h"  // envelopeAt
#include "core/demo.h"      // showTempo
#include "core/music.h"     // bpm
#include "render/camera.h"  // defaultCamera, applyCamera
#include "render/render_state.h"
#include "scenes/pod_mesh.h"
#include "support/gl_test.h"

// A triangle-state mesh from plain arrays, as the subdivision and smoothing steps take it.
static PodMesh* triangleMesh(const std::vector<Vec3>& positions, const std::vector<PodTriangle>& triangles) {
    PodMesh* m = (PodMesh*)calloc(1, sizeof(PodMesh));
    m->vertexCount = (int)positions.size();
    m->positions = (Vec3*)malloc(sizeof(Vec3) * positions.size());
    for (size_t i = 0; i < positions.size(); i++) m->positions[i] = positions[i];
    m->triangleCount = (int)triangles.size();
    m->triangles = (PodTriangle*)malloc(sizeof(PodTriangle) * triangles.size());
    for (size_t i = 0; i < triangles.size(); i++) m->triangles[i] = triangles[i];
    m->isTriangles = 1;
    return m;
}

static double dot(Vec3 a, Vec3 b) { return (double)a.x * b.x + (double)a.y * b.y + (double)a.z * b.z; }

// Closed and consistently wound: every directed edge once, and its reverse once.
static void expectClosedSurface(const PodMesh* m) {
    std::map<std::pair<int, int>, int> edges;
    for (int t = 0; t < m->triangleCount; t++)
        for (int k = 0; k < 3; k++) edges[{m->triangles[t].v[k], m->triangles[t].v[(k + 1) % 3]}]++;
    for (const auto& e : edges) {
        ASSERT_EQ(e.second, 1) << "edge " << e.first.first << "-" << e.first.second;
        ASSERT_EQ(edges.count({e.first.second, e.first.first}), 1u)
            << "open edge " << e.first.first << "-" << e.first.second;
    }
}

// Six times the enclosed volume: positive when the triangles face outwards.
static double signedVolume(const PodMesh* m) {
    double v = 0;
    for (int t = 0; t < m->triangleCount; t++) {
        const Vec3& a = m->positions[m->triangles[t].v[0]];
        const Vec3& b = m->positions[m->triangles[t].v[1]];
        const Vec3& c = m->positions[m->triangles[t].v[2]];
        v += a.x * ((double)b.y * c.z - (double)b.z * c.y) - a.y * ((double)b.x * c.z - (double)b.z * c.x) +
             a.z * ((double)b.x * c.y - (double)b.y * c.x);
    }
    return v;
}

TEST(PodBox, EightCornersSixOutwardQuads) {
    PodMesh* box = newPodBox(1.0f);
    EXPECT_EQ(box->vertexCount, 8);
    EXPECT_EQ(box->quadCount, 6);
    EXPECT_EQ(box->isTriangles, 0);
    EXPECT_EQ(box->triangles, nullptr);
    EXPECT_EQ(box->normals, nullptr);
    struct { Vec3 normal; int side; } faces[6] = {
        {{0, 1, 0}, 1}, {{0, -1, 0}, 32}, {{0, 0, 1}, 2}, {{-1, 0, 0}, 4}, {{0, 0, -1}, 8}, {{1, 0, 0}, 16},
    };
    for (int i = 0; i < 6; i++) {
        const PodQuad& q = box->quads[i];
        EXPECT_EQ(q.normal.x, faces[i].normal.x) << "quad " << i;
        EXPECT_EQ(q.normal.y, faces[i].normal.y) << "quad " << i;
        EXPECT_EQ(q.normal.z, faces[i].normal.z) << "quad " << i;
        EXPECT_EQ(q.side, faces[i].side);
        EXPECT_EQ(q.generation, 1);
        EXPECT_EQ(q.group, 1);
        // All four corners lie in the face the normal names.
        for (int c : {q.c0, q.c1, q.c2, q.c3}) EXPECT_EQ(dot(box->positions[c], q.normal), 1.0);
    }
    freePodMesh(box);
    freePodMesh(nullptr);
}

TEST(PodExtrusion, FullAmountLiftsTheCapAlongTheNormal) {
    PodMesh* m = newPodBox(1.0f);
    extrudePodQuads(m, 1.0f, 2.5f, 0.3f, 1, 2, 1, 2);  // the z = +1 face only
    ASSERT_EQ(m->quadCount, 10);
    ASSERT_EQ(m->vertexCount, 12);
    // The face's size N is 2, so the cap lies 2.5 x 2 out, its corners at +-0.3 around the axis.
    for (int v = 8; v < 12; v++) {
        EXPECT_NEAR(m->positions[v].z, 6.0f, 1e-5);
        EXPECT_NEAR(std::fabs(m->positions[v].x), 0.3f, 1e-6);
        EXPECT_NEAR(std::fabs(m->positions[v].y), 0.3f, 1e-6);
    }
    // In place of quad 2: the cap, then the walls of sides 2, 4, 8, 16; the rest keep their order.
    const int sides[5] = {1, 2, 4, 8, 16};
    for (int k = 0; k < 5; k++) {
        const PodQuad& q = m->quads[2 + k];
        EXPECT_EQ(q.side, sides[k]);
        EXPECT_EQ(q.generation, 2);
        EXPECT_EQ(q.group, 2);
        // Outward: every new quad's normal points away from the arm's axis or along it.
        Vec3 centre{0, 0, 0};
        for (int c : {q.c0, q.c1, q.c2, q.c3}) {
            centre.x += m->positions[c].x * 0.25f;
            centre.y += m->positions[c].y * 0.25f;
            centre.z += m->positions[c].z * 0.25f;
        }
        EXPECT_GT(dot(q.normal, centre), 0.0) << "quad " << 2 + k;
    }
    EXPECT_EQ(m->quads[2].normal.z, 1.0f);
    EXPECT_EQ(m->quads[7].side, 4);  // old quad 3, unselected, after the five
    EXPECT_EQ(m->quads[7].generation, 1);
    freePodMesh(m);
}

// Growth at or below 0: the two zero-amount extrusions leave half-size panels in the z and y
// faces, framed by flat walls, all in the box's own planes.
TEST(PodExtrusion, NoGrowthGivesFlatHalfSizePanels) {
    for (float growth : {0.0f, -0.25f, -3.0f}) {
        PodMesh* m = newPodBox(1.0f);
        extrudePodArms(m, 0.3f, growth);
        ASSERT_EQ(m->vertexCount, 24);
        ASSERT_EQ(m->quadCount, 22);
        // The panels' corners: one coordinate on a z or y face, the other two at +-0.5.
        for (int v = 8; v < 24; v++) {
            const Vec3& p = m->positions[v];
            EXPECT_EQ(std::fabs(p.x), 0.5f) << "vertex " << v << ": the x faces are not extruded";
            float y = std::fabs(p.y), z = std::fabs(p.z);
            EXPECT_TRUE((y == 1.0f && z == 0.5f) || (y == 0.5f && z == 1.0f)) << "vertex " << v;
        }
        // Every quad is flat in a face of the box: its normal is an axis.
        for (int i = 0; i < m->quadCount; i++) {
            const Vec3& n = m->quads[i].normal;
            EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.0, 1e-6) << "quad " << i;
        }
        freePodMesh(m);
    }
}

TEST(PodExtrusion, CountsFollowTheGrowthThresholds) {
    // m = 2.5 x growth: 0 runs extrusions 1-2, 0.5 adds 3-4, 1 adds 5 and 8, 1.5 adds 6 and 9,
    // 2 adds 7 and 10; twelve quads are extruded at full growth.
    struct { float growth; int vertices, quads; } cases[] = {
        {0.0f, 24, 22}, {0.19f, 24, 22}, {0.2f, 32, 30}, {0.4f, 40, 38},
        {0.6f, 48, 46}, {0.8f, 56, 54}, {1.0f, 56, 54}, {7.0f, 56, 54},
    };
    for (const auto& c : cases) {
        PodMesh* m = newPodBox(1.0f);
        extrudePodArms(m, 0.3f, c.growth);
        EXPECT_EQ(m->vertexCount, c.vertices) << "growth " << c.growth;
        EXPECT_EQ(m->quadCount, c.quads) << "growth " << c.growth;
        freePodMesh(m);
    }
}

TEST(PodStages, CountsAtFullGrowthAndAClosedOutwardSurface) {
    PodMesh* m = newPodBox(1.0f);
    extrudePodArms(m, 0.3f, 1.0f);
    EXPECT_EQ(m->vertexCount, 56);
    EXPECT_EQ(m->quadCount, 54);
    triangulatePod(m);
    EXPECT_EQ(m->triangleCount, 108);
    EXPECT_EQ(m->quadCount, 0);
    EXPECT_EQ(m->quads, nullptr);
    EXPECT_EQ(m->isTriangles, 1);
    expectClosedSurface(m);
    EXPECT_GT(signedVolume(m), 0.0);
    const struct { int triangles, vertices; } afterSubdivision[2] = {{432, 218}, {1728, 866}};
    for (const auto& s : afterSubdivision) {
        subdividePodTriangles(m);
        EXPECT_EQ(m->triangleCount, s.triangles);
        EXPECT_EQ(m->vertexCount, s.vertices);
        ASSERT_NE(m->normals, nullptr);
        expectClosedSurface(m);
    }
    smoothPodTriangles(m);
    smoothPodTriangles(m);
    computePodNormals(m);
    EXPECT_EQ(m->vertexCount, 866);
    EXPECT_GT(signedVolume(m), 0.0);
    for (int v = 0; v < m->vertexCount; v++) {
        ASSERT_TRUE(std::isfinite(m->positions[v].x) && std::isfinite(m->positions[v].y) &&
                    std::isfinite(m->positions[v].z));
        ASSERT_NEAR(dot(m->normals[v], m->normals[v]), 1.0, 1e-5) << "vertex " << v;
    }
    freePodMesh(m);
}

TEST(PodSubdivision, SharedEdgesShareOneMidpointNumberedInOrderMet) {
    // A square of two triangles sharing the edge 0-2.
    PodMesh* m = triangleMesh({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {{{0, 1, 2}}, {{0, 2, 3}}});
    subdividePodTriangles(m);
    ASSERT_EQ(m->vertexCount, 9);
    ASSERT_EQ(m->triangleCount, 8);
    const Vec3 expected[5] = {{1, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 1, 0}};  // m01 m12 m20 m23 m30
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(m->positions[4 + i].x, expected[i].x) << "midpoint " << 4 + i;
        EXPECT_EQ(m->positions[4 + i].y, expected[i].y) << "midpoint " << 4 + i;
    }
    const int triangles[8][3] = {{0, 4, 6}, {4, 1, 5}, {6, 5, 2}, {6, 4, 5},
                                 {0, 6, 8}, {6, 2, 7}, {8, 7, 3}, {8, 6, 7}};
    for (int t = 0; t < 8; t++)
        for (int k = 0; k < 3; k++) EXPECT_EQ(m->triangles[t].v[k], triangles[t][k]) << "triangle " << t;
    // The cache still holds this subdivision's edges, whichever way round they are asked for.
    Vec3 scratch[16];
    int count = 9;
    EXPECT_EQ(podMidpoint(m, 2, 0, scratch, &count), 6);
    EXPECT_EQ(podMidpoint(m, 3, 2, scratch, &count), 7);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(podMidpoint(m, 1, 3, scratch, &count), 9);  // a new edge gets the next index
    EXPECT_EQ(podMidpoint(m, 3, 1, scratch, &count), 9);
    EXPECT_EQ(count, 10);
    freePodMesh(m);
}

// Each box corner is shared by three quads (six triangles): still one midpoint per edge.
TEST(PodSubdivision, BoxCornersKeepOneMidpointPerEdgeThroughTwoRounds) {
    PodMesh* m = newPodBox(1.0f);
    triangulatePod(m);
    subdividePodTriangles(m);
    EXPECT_EQ(m->vertexCount, 8 + 18);
    subdividePodTriangles(m);
    EXPECT_EQ(m->vertexCount, 26 + 72);
    EXPECT_EQ(m->triangleCount, 192);
    expectClosedSurface(m);
    freePodMesh(m);
}

// A fan of n triangles around vertex n files n edges under it.
static PodMesh* fan(int n) {
    std::vector<Vec3> positions;
    std::vector<PodTriangle> triangles;
    for (int i = 0; i < n; i++) {
        double a = 2 * PI * i / n;
        positions.push_back(Vec3{(float)std::cos(a), (float)std::sin(a), 0});
        triangles.push_back(PodTriangle{{n, i, (i + 1) % n}});
    }
    positions.push_back(Vec3{0, 0, 0});
    return triangleMesh(positions, triangles);
}

TEST(PodSubdivision, SixEdgesAVertexFitSevenAreFatal) {
    PodMesh* six = fan(6);
    subdividePodTriangles(six);
    EXPECT_EQ(six->vertexCount, 7 + 12);
    freePodMesh(six);
    PodMesh* seven = fan(7);
    EXPECT_EXIT(subdividePodTriangles(seven), ::testing::ExitedWithCode(0), "shitfuckasshole");
    freePodMesh(seven);
}

// A flat grid of equilateral triangles, side 0.5 (double area about 0.22, weight 1).
class FlatGrid : public ::testing::Test {
protected:
    static constexpr int N = 6;
    std::vector<Vec3> points;
    std::vector<PodTriangle> triangles;
    void SetUp() override {
        const double h = 0.5 * std::sqrt(3.0) / 2;
        for (int r = 0; r < N; r++)
            for (int c = 0; c < N; c++) points.push_back(Vec3{(float)(0.5 * c + 0.25 * r), (float)(h * r), 0});
        for (int r = 0; r + 1 < N; r++)
            for (int c = 0; c + 1 < N; c++) {
                int a = r * N + c;
                triangles.push_back(PodTriangle{{a, a + 1, a + N}});
                triangles.push_back(PodTriangle{{a + 1, a + N + 1, a + N}});
            }
    }
    static bool interior(int v) { return v % N > 0 && v % N < N - 1 && v / N > 0 && v / N < N - 1; }
};

TEST_F(FlatGrid, SmoothingLeavesInteriorVerticesInPlace) {
    PodMesh* m = triangleMesh(points, triangles);
    smoothPodTriangles(m);
    int moved = 0;
    for (int v = 0; v < m->vertexCount; v++) {
        EXPECT_EQ(m->positions[v].z, 0.0f);
        if (interior(v)) {
            EXPECT_NEAR(m->positions[v].x, points[v].x, 1e-6) << "vertex " << v;
            EXPECT_NEAR(m->positions[v].y, points[v].y, 1e-6) << "vertex " << v;
        } else if (std::fabs(m->positions[v].x - points[v].x) + std::fabs(m->positions[v].y - points[v].y) > 1e-3) {
            moved++;
        }
    }
    EXPECT_GT(moved, 0) << "the rim has fewer triangles on one side and must move inwards";
    freePodMesh(m);
}

TEST_F(FlatGrid, SmoothingPullsABumpBackTowardsThePlane) {
    const int v = 2 * N + 2;
    points[v].z = 0.1f;
    PodMesh* m = triangleMesh(points, triangles);
    smoothPodTriangles(m);
    EXPECT_GT(m->positions[v].z, 0.0f);
    EXPECT_LT(m->positions[v].z, 0.05f);  // the six centroids around it carry a third of the bump
    EXPECT_GT(m->positions[v + 1].z, 0.0f);  // and the neighbours rise a little
    freePodMesh(m);
}

TEST(PodSmoothing, LargeTrianglesWeighTheInverseOfTheirDoubleArea) {
    // Triangle 0 has double area 0.25 (weight 1), triangle 1 double area 2 (weight 1/2);
    // vertex 5 is in no triangle.
    PodMesh* m = triangleMesh({{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {-2, 0, 0}, {0, -1, 0}, {7, 7, 7}},
                              {{{0, 1, 2}}, {{0, 3, 4}}});
    smoothPodTriangles(m);
    // Vertex 0: (1 x (0.5, 0.5, 0) + 0.5 x (-2, -1, 0)) / (3 + 1.5).
    EXPECT_NEAR(m->positions[0].x, -0.5 / 4.5, 1e-7);
    EXPECT_NEAR(m->positions[0].y, 0.0, 1e-7);
    EXPECT_NEAR(m->positions[1].x, 1.0 / 6, 1e-7);  // a lone triangle's corners go to its centroid
    EXPECT_NEAR(m->positions[3].x, -2.0 / 3, 1e-7);
    EXPECT_NEAR(m->positions[3].y, -1.0 / 3, 1e-7);
    EXPECT_EQ(m->positions[5].x, 7.0f);  // no triangles, nothing to average: it stays
    EXPECT_EQ(m->positions[5].z, 7.0f);
    freePodMesh(m);
}

TEST(PodNormals, StartUpwardsAndAverageTheFaces) {
    PodMesh* m = triangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}}, {{{0, 1, 2}}});
    computePodNormals(m);
    for (int v = 0; v < 3; v++) {
        EXPECT_EQ(m->normals[v].x, 0.0f);
        EXPECT_NEAR(m->normals[v].y, std::sqrt(0.5), 1e-6);  // (0, 1, 0) + (0, 0, 1), normalised
        EXPECT_NEAR(m->normals[v].z, std::sqrt(0.5), 1e-6);
    }
    EXPECT_EQ(m->normals[3].y, 1.0f);  // a vertex without triangles keeps the start value
    freePodMesh(m);
}

// The analysis lookups run at the show's tempo, which the song clock sets when the music starts.
class PodRebuild : public ::testing::Test {
protected:
    float savedBpm = 0;
    void SetUp() override {
        savedBpm = bpm;
        bpm = showTempo;
    }
    void TearDown() override { bpm = savedBpm; }
};

// The arm lengths pulse with the beat: a frame on a beat has longer z arms than one between.
TEST_F(PodRebuild, FullPodAndTheBeatLengthensTheArms) {
    float quiet = -1, loud = -1, quietEnv = 1e9f, loudEnv = -1;
    for (float pos = 10.0f; pos < 11.0f; pos += 0.001f) {
        float e = envelopeAt(pos, 0);
        if (e < quietEnv) quietEnv = e, quiet = pos;
        if (e > loudEnv) loudEnv = e, loud = pos;
    }
    ASSERT_GT(loudEnv, quietEnv + 0.5f);
    float reach[2];
    float positions[2] = {quiet, loud};
    for (int i = 0; i < 2; i++) {
        podMesh(positions[i], 1.0f, POD_REBUILD);
        ASSERT_NE(currentPod, nullptr);
        EXPECT_EQ(currentPod->isTriangles, 1);
        EXPECT_EQ(currentPod->vertexCount, 866);
        EXPECT_EQ(currentPod->triangleCount, 1728);
        reach[i] = 0;
        for (int v = 0; v < currentPod->vertexCount; v++) reach[i] = std::fmax(reach[i], currentPod->positions[v].z);
    }
    EXPECT_GT(reach[1], reach[0]);
    podMesh(quiet, -1.0f, POD_REBUILD);
    EXPECT_EQ(currentPod->triangleCount, 704);  // 22 quads, subdivided twice
    EXPECT_EQ(currentPod->vertexCount, 354);
}

class PodDraw : public PodRebuild {
protected:
    void SetUp() override {
        PodRebuild::SetUp();
        requireGlContext();
    }
};

TEST_F(PodDraw, DrawsTheTrianglesAndRestoresTheClientState) {
    resetRenderState(clearBlack);
    Camera cam = defaultCamera(30.0f);
    applyCamera(&cam);
    glColor4f(1, 1, 1, 1);
    podMesh(12.0f, 1.0f, POD_REBUILD | POD_DRAW);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<unsigned char> centre = readPixels(viewport[0] + viewport[2] / 2, viewport[1] + viewport[3] / 2, 1, 1);
    std::vector<unsigned char> corner = readPixels(viewport[0] + 2, viewport[1] + 2, 1, 1);
    EXPECT_EQ(centre[0], 255);  // the body at the origin, drawn in the current colour
    EXPECT_EQ(corner[0], 0);
}

TEST_F(PodDraw, QuadStateOrNoPodIsFatal) {
    freePodMesh(currentPod);
    currentPod = newPodBox(1.0f);
    EXPECT_EXIT(podMesh(12.0f, 1.0f, POD_DRAW), ::testing::ExitedWithCode(0), "cannot draw quadstate-kopu");
    freePodMesh(currentPod);
    currentPod = nullptr;
    EXPECT_EXIT(podMesh(12.0f, 1.0f, POD_DRAW), ::testing::ExitedWithCode(0), "cannot draw quadstate-kopu");
}
