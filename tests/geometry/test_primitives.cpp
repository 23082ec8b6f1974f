#include <gtest/gtest.h>

#include <cmath>

#include "geometry/primitives.h"
#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/mesh_draw.h"    // compileMesh
#include "support/gl_test.h"

static Vec3 triangleNormal(const Mesh* m, int t) {
    Vec3 n;
    const unsigned int* c = m->indices + 3 * t;
    faceNormal(&m->positions[c[0]], &m->positions[c[1]], &m->positions[c[2]], &n);
    return n;
}

class Primitives : public ::testing::Test {
protected:
    void SetUp() override { requireGlContext(); }
};

TEST_F(Primitives, StartUpMeshCounts) {
    struct { Mesh* mesh; int vertices, triangles; } cases[] = {
        {makeUvSphere(16, 16, 0), 289, 512},
        {makeWrapSphere(16, 16, 0), 272, 512},
        {makeCube(1.0f, 0), 24, 12},
        {makeTube(12, 20, 0), 273, 480},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.mesh->vertexCount, c.vertices);
        EXPECT_EQ(c.mesh->triangleCount, c.triangles);
        EXPECT_EQ(c.mesh->list, 0u) << "the generator draws nothing: render/ compiles the list";
        EXPECT_NE(compileMesh(c.mesh)->list, 0u);
        for (int i = 0; i < 3 * c.mesh->triangleCount; i++) ASSERT_LT(c.mesh->indices[i], (unsigned)c.vertices);
    }
}

TEST_F(Primitives, CubeFacesAreFlatAndOutward) {
    Mesh* cube = makeCube(1.0f, 0);
    for (int v = 0; v < 24; v++) {
        const Vec3& p = cube->positions[v];
        EXPECT_EQ(std::fabs(p.x), 1.0f);
        EXPECT_EQ(std::fabs(p.y), 1.0f);
        EXPECT_EQ(std::fabs(p.z), 1.0f);
    }
    for (int t = 0; t < 12; t++) {
        Vec3 n = triangleNormal(cube, t);
        for (int k = 0; k < 3; k++) {
            unsigned int v = cube->indices[3 * t + k];
            EXPECT_EQ(cube->normals[v].x, n.x);
            EXPECT_EQ(cube->normals[v].y, n.y);
            EXPECT_EQ(cube->normals[v].z, n.z);
            // Outward: the normal points the same way as the corner from the centre.
            const Vec3& p = cube->positions[v];
            EXPECT_GT(n.x * p.x + n.y * p.y + n.z * p.z, 0.0f);
        }
    }
    EXPECT_EQ(cube->normals[16].x, 1.0f);  // the right face
}

TEST_F(Primitives, UvSphereSeamAndAxes) {
    Mesh* s = makeUvSphere(16, 16, 0);
    EXPECT_EQ(s->positions[0].x, 0.0f);
    EXPECT_EQ(s->positions[0].y, 1.0f);
    EXPECT_EQ(s->positions[0].z, 0.0f);
    EXPECT_EQ(s->texcoords[16].x, 1.0f);
    // Ring 8 of 16 is the equator and column 4 of 16 a quarter turn, which lands on +x.
    const Vec3& quarter = s->positions[8 * 17 + 4];
    EXPECT_NEAR(quarter.x, 1.0f, 1e-4);
    EXPECT_NEAR(quarter.y, 0.0f, 1e-4);
    EXPECT_NEAR(quarter.z, 0.0f, 1e-4);
}

// The show's PI is a hair short of a half turn: the last ring stays a tiny ring above the south
// pole, and all its triangles keep facing outwards (downwards).
TEST_F(Primitives, SouthPoleBandFacesDownOnBothSpheres) {
    Mesh* spheres[] = {makeUvSphere(16, 16, 0), makeWrapSphere(16, 16, 0)};
    for (Mesh* s : spheres) {
        // The last band is 16 quads of two triangles, here 480 to 511. If the bottom ring shrank
        // to a point, half of them would have no area and a zero normal, and the strict comparison
        // would fail.
        int first = s->triangleCount - 2 * 16;
        for (int t = first; t < s->triangleCount; t++) {
            Vec3 n = triangleNormal(s, t);
            EXPECT_LT(n.y, 0.0f) << "triangle " << t;
        }
    }
}

TEST_F(Primitives, NorthPoleNormalsAreUsable) {
    Mesh* uv = makeUvSphere(16, 16, 0);
    for (int j = 0; j <= 16; j++) {
        const Vec3& n = uv->normals[j];
        ASSERT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z)) << j;
        EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0f, 1e-5) << j;
        EXPECT_GT(n.y, 0.9f) << j;
    }
    Mesh* wrap = makeWrapSphere(16, 16, 0);
    for (int j = 1; j < 16; j++) {
        const Vec3& a = wrap->positions[0];
        const Vec3& b = wrap->positions[j];
        // Coincident points here would leave triangles of the top band without area, and the
        // upward check below would fail.
        EXPECT_TRUE(a.x != b.x || a.z != b.z) << "ring 0 vertices " << j << " coincide";
    }
    for (int t = 0; t < 32; t++) {
        Vec3 n = triangleNormal(wrap, t);
        ASSERT_FALSE(std::isnan(n.y));
        EXPECT_GT(n.y, 0.0f) << "triangle " << t;
    }
}

TEST_F(Primitives, TubeRunsFromPlusToMinusHalfItsRings) {
    Mesh* tube = makeTube(12, 20, 0);
    for (int j = 0; j <= 12; j++) {
        EXPECT_EQ(tube->positions[j].y, 10.0f);
        // Ring 20 is the last, starting at vertex 260; 20 bands of height 1 run from 10 to -10.
        EXPECT_EQ(tube->positions[20 * 13 + j].y, -10.0f);
    }
    EXPECT_EQ(tube->texcoords[12].x, 1.0f);
    for (int t = 0; t < tube->triangleCount; t++) {
        Vec3 n = triangleNormal(tube, t);
        const Vec3& p = tube->positions[tube->indices[3 * t]];
        // The axis is y, so only x and z decide what is outward.
        EXPECT_GT(n.x * p.x + n.z * p.z, 0.0f) << "triangle " << t << " faces inwards";
    }
}

TEST_F(Primitives, CompilingLeavesTheClientStateAsFound) {
    // Set a state that differs from the default before building, so that a build which merely
    // resets to defaults is caught too.
    glEnableClientState(GL_COLOR_ARRAY);
    glClientActiveTextureARB(GL_TEXTURE0_ARB + 2);
    makeCube(0.5f, 0);
    GLint active = 0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, GL_TEXTURE0_ARB + 2);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    disableClientArrays();
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, GL_TEXTURE0_ARB);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    for (int unit = 0; unit < 4; unit++) {
        // The texture coordinate switch is kept per client unit, and glIsEnabled answers for the
        // selected one.
        glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY)) << unit;
    }
    // The loop ends on unit 3; select unit 0 again so that later tests in this context do not
    // inherit it.
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
}
