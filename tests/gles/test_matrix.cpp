// The layer's matrices against the system's GL and GLU: each call applied to the same start
// matrix on GL's modelview and by the layer's arithmetic, read back and compared.
#include <GL/gl.h>
#include <GL/glu.h>  // gluPerspective, gluLookAt, gluOrtho2D
#include <gtest/gtest.h>

#include <cmath>  // fabs
#include <functional>
#include <vector>

#include "gles/matrix.h"
#include "support/gl_test.h"  // resetGlToStartUp

namespace {

struct MatrixCase {
    const char* name;
    std::function<void()> onGl;
    std::function<void(float*)> ours;
};

const float start[16] = {0.8f, 0.1f, -0.3f, 0, -0.2f, 1.1f, 0.4f, 0, 0.35f, -0.25f, 0.9f, 0, 1.5f, -2.0f, 3.25f, 1};

std::vector<MatrixCase> cases() {
    return {
        {"rotate z 90", [] { glRotatef(90, 0, 0, 1); }, [](float* m) { rotateMatrix(m, 90, 0, 0, 1); }},
        {"rotate -37.5 about (1, 2, 3)", [] { glRotatef(-37.5f, 1, 2, 3); },
         [](float* m) { rotateMatrix(m, -37.5f, 1, 2, 3); }},
        {"rotate 180 about y", [] { glRotatef(180, 0, 1, 0); }, [](float* m) { rotateMatrix(m, 180, 0, 1, 0); }},
        {"rotate 0", [] { glRotatef(0, 1, 0, 0); }, [](float* m) { rotateMatrix(m, 0, 1, 0, 0); }},
        {"scale", [] { glScalef(0.5f, -2, 3.75f); }, [](float* m) { scaleMatrix(m, 0.5f, -2, 3.75f); }},
        {"translate", [] { glTranslatef(0.1f, -7, 12.5f); }, [](float* m) { translateMatrix(m, 0.1f, -7, 12.5f); }},
        {"ortho of the overlays", [] { glOrtho(-1, 1, -1, 1, 1, -1); },
         [](float* m) { orthoMatrix(m, -1, 1, -1, 1, 1, -1); }},
        {"ortho", [] { glOrtho(0, 640, 0, 480, -10, 100); },
         [](float* m) { orthoMatrix(m, 0, 640, 0, 480, -10, 100); }},
        {"ortho 2D", [] { gluOrtho2D(-3, 5, 2, 9); }, [](float* m) { ortho2DMatrix(m, -3, 5, 2, 9); }},
        {"perspective 4:3", [] { gluPerspective(90, 4.0 / 3.0, 0.1, 1000); },
         [](float* m) { perspectiveMatrix(m, 90, 4.0 / 3.0, 0.1, 1000); }},
        {"perspective 16:9", [] { gluPerspective(90, 16.0 / 9.0, 0.1, 1000); },
         [](float* m) { perspectiveMatrix(m, 90, 16.0 / 9.0, 0.1, 1000); }},
        {"perspective 16:10, 35 degrees", [] { gluPerspective(35, 1.6, 0.5, 300); },
         [](float* m) { perspectiveMatrix(m, 35, 1.6, 0.5, 300); }},
        {"look at the origin", [] { gluLookAt(0, 0, -6, 0, 0, 0, 0, 1, 0); },
         [](float* m) { lookAtMatrix(m, 0, 0, -6, 0, 0, 0, 0, 1, 0); }},
        {"look from anywhere", [] { gluLookAt(3.5, -2, 7.25, -1, 0.5, 2, 0.2, 1, -0.1); },
         [](float* m) { lookAtMatrix(m, 3.5, -2, 7.25, -1, 0.5, 2, 0.2, 1, -0.1); }},
    };
}

}  // namespace

// Bit for bit where GL's order of float operations is followed; GLU's double arithmetic rounds to
// float once, so its matrices may differ from ours by an ulp or two at most.
TEST(GlesMatrix, CallsGiveGlsMatrices) {
    resetGlToStartUp();
    glMatrixMode(GL_MODELVIEW);
    for (const MatrixCase& c : cases()) {
        for (bool fromIdentity : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (fromIdentity ? " on the identity" : " on a start matrix"));
            float ours[16];
            if (fromIdentity) identityMatrix(ours);
            else for (int i = 0; i < 16; i++) ours[i] = start[i];
            glLoadMatrixf(ours);
            c.onGl();
            c.ours(ours);
            float gl[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, gl);
            for (int i = 0; i < 16; i++) EXPECT_NEAR(ours[i], gl[i], 2e-6f * (1 + std::fabs(gl[i]))) << "element " << i;
        }
    }
    glLoadIdentity();
}

TEST(GlesMatrix, NormalMatrixUndoesTheModelview) {
    float m[16];
    for (int i = 0; i < 16; i++) m[i] = start[i];
    float n[9];
    normalMatrix(n, m);
    // transpose(n) x upper 3 x 3 of m is the identity.
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            double sum = 0;
            for (int k = 0; k < 3; k++) sum += (double)n[r * 3 + k] * m[c * 4 + k];
            EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 1e-6) << r << ", " << c;
        }
}

TEST(GlesMatrix, EyePlaneIsStoredAsGlStoresIt) {
    resetGlToStartUp();
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(start);
    const float plane[4] = {0.25f, -1, 2, 0.5f};
    glTexGenfv(GL_S, GL_EYE_PLANE, plane);
    float gl[4], ours[4];
    glGetTexGenfv(GL_S, GL_EYE_PLANE, gl);
    transformPlane(ours, plane, start);
    for (int i = 0; i < 4; i++) EXPECT_NEAR(ours[i], gl[i], 1e-5f * (1 + std::fabs(gl[i]))) << i;
    glLoadIdentity();
}
