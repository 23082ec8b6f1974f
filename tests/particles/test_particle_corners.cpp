/*
 * Checks the corner positions that the two particle expanders write for a camera's right and up
 * axes. Each test fills parallel particle arrays, expands them once per axis pair, and hands each
 * quad through cornersOf to expectSquareAbout, which measures size, squareness and winding. The
 * plain test also pins where corner 0 lies; the sprite test gives each particle a rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "particles/particles.h"

namespace {

struct Corners {
    double c[4][3];
};

double distance(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Every quad is a square of side h x sqrt(2) about its particle, in the plane of the axes, its
// corners h from the centre and wound clockwise as the camera sees it (right x up points at it).
void expectSquareAbout(const Corners& q, const double* p, double h, const Billboard& b, const char* what) {
    // Relative to h, so that small and large quads are held to the same precision.
    const double tolerance = 1e-5 * h;
    for (int k = 0; k < 4; k++) {
        EXPECT_NEAR(distance(q.c[k], p), h, tolerance) << what << ": corner " << k << " from the centre";
        // The mask wraps corner 3 back to corner 0, so the closing side is measured too. Two
        // corners at distance h from the centre and h x sqrt(2) apart stand at a right angle
        // there.
        EXPECT_NEAR(distance(q.c[k], q.c[(k + 1) & 3]), h * std::sqrt(2.0), tolerance) << what << ": side " << k;
    }
    const double facing[3] = {(double)b.right[1] * b.up[2] - (double)b.right[2] * b.up[1],
                              (double)b.right[2] * b.up[0] - (double)b.right[0] * b.up[2],
                              (double)b.right[0] * b.up[1] - (double)b.right[1] * b.up[0]};
    double e1[3], e2[3];
    for (int i = 0; i < 3; i++) e1[i] = q.c[1][i] - q.c[0][i], e2[i] = q.c[2][i] - q.c[1][i];
    // The dot product of e1 x e2 with right x up; only its sign matters. An upright quad with h =
    // 2 on the plain axes gives -8.
    double turn = (e1[1] * e2[2] - e1[2] * e2[1]) * facing[0] + (e1[2] * e2[0] - e1[0] * e2[2]) * facing[1] +
                  (e1[0] * e2[1] - e1[1] * e2[0]) * facing[2];
    EXPECT_LT(turn, 0) << what << ": wound clockwise as seen by the camera";
}

// A quad takes 12 floats, four corners of x, y, z, so quad 2 starts at index 24.
Corners cornersOf(const float* corners, int k) {
    Corners q;
    for (int c = 0; c < 4; c++)
        for (int i = 0; i < 3; i++) q.c[c][i] = corners[12 * k + 3 * c + i];
    return q;
}

// The camera's own axes and a tilted, turned pair, as the modelview can give them.
const Billboard axesCases[] = {
    {{1, 0, 0}, {0, 1, 0}},
    {{0.6f, 0, -0.8f}, {0.64f, 0.6f, 0.48f}},
};

}  // namespace

TEST(ParticleCorners, PlainQuadsAreUprightSquaresAboutTheirParticles) {
    const Vec3 positions[3] = {{0, 0, 0}, {3.5f, -2, 7}, {-120, 40, 9}};
    const float sizeFactors[3] = {1, 0.25f, 4};
    const int list[3] = {0, 1, 2};
    ParticleArrays a = {positions, nullptr, sizeFactors, nullptr, nullptr, nullptr, nullptr};
    for (const Billboard& b : axesCases) {
        // Sized for 3 quads of 4 corners, with 3, 4 and 2 floats a corner.
        float corners[36], colours[48], uvs[24];
        expandParticleQuads(a, list, 3, b, 2.0f, 1.0f, corners, colours, uvs);
        for (int k = 0; k < 3; k++) {
            const double p[3] = {positions[k].x, positions[k].y, positions[k].z};
            Corners q = cornersOf(corners, k);
            expectSquareAbout(q, p, 2.0 * sizeFactors[k], b, "plain");
            // Upright: corner 0 is top-left, half a side left along right and up along up.
            double along = 0, up = 0;
            // Projects corner 0's offset on each axis. With h = 2 the results are about -1.414 and
            // 1.414.
            for (int i = 0; i < 3; i++) along += (q.c[0][i] - p[i]) * b.right[i], up += (q.c[0][i] - p[i]) * b.up[i];
            EXPECT_NEAR(along, -2.0 * sizeFactors[k] / std::sqrt(2.0), 1e-4) << "particle " << k;
            EXPECT_NEAR(up, 2.0 * sizeFactors[k] / std::sqrt(2.0), 1e-4) << "particle " << k;
        }
    }
}

TEST(ParticleCorners, RotatedSpritesStaySquaresAboutTheirParticles) {
    const float rotations[5] = {0, 0.125f, 0.3f, 0.5f, 0.77f};
    Vec3 positions[5];
    float fade[5], sizeFactors[5];
    int numbers[5], list[5];
    for (int k = 0; k < 5; k++) {
        positions[k] = Vec3{1.5f * k, -0.5f * k, 2.0f + k};
        fade[k] = 0.1f * k;
        numbers[k] = k;
        sizeFactors[k] = 1.0f + k;
        list[k] = k;
    }
    SpriteSheet sheet = {nullptr, 4, 4};
    ParticleArrays a = {positions, rotations, sizeFactors, nullptr, nullptr, fade, numbers};
    for (const Billboard& b : axesCases) {
        float corners[60], colours[80], uv0[40], uv1[40];
        expandSpriteQuads(a, list, 5, b, &sheet, 0.5f, 1.0f, PARTICLES_ROTATE, corners, colours, uv0, uv1);
        for (int k = 0; k < 5; k++) {
            const double p[3] = {positions[k].x, positions[k].y, positions[k].z};
            // Half-diagonals run from 0.5 to 2.5. Uprightness is not asked here, since rotation
            // moves corner 0.
            expectSquareAbout(cornersOf(corners, k), p, 0.5 * sizeFactors[k], b, "sprite");
        }
    }
}
