// The matrix arithmetic of the transform calls, in the order of operations GL's own uses, so the
// float results agree with the system's GL.
#include "gles/matrix.h"

#include <cmath>    // sin, cos, sqrt, fabs
#include <cstring>  // memcpy
#include <utility>  // swap

static const double DEGREES = 3.14159265358979323846 / 180.0;

void identityMatrix(float m[16]) {
    for (int i = 0; i < 16; i++) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// Each element a row of a times a column of b, summed left to right in float.
void productMatrix(float out[16], const float a[16], const float b[16]) {
    for (int r = 0; r < 4; r++) {
        float a0 = a[r], a1 = a[4 + r], a2 = a[8 + r], a3 = a[12 + r];
        for (int c = 0; c < 4; c++)
            out[c * 4 + r] = a0 * b[c * 4] + a1 * b[c * 4 + 1] + a2 * b[c * 4 + 2] + a3 * b[c * 4 + 3];
    }
}

void multiplyMatrix(float m[16], const float b[16]) {
    float product[16];
    productMatrix(product, m, b);
    memcpy(m, product, sizeof product);
}

void rotateMatrix(float m[16], float angle, float x, float y, float z) {
    float s = (float)std::sin(angle * DEGREES), c = (float)std::cos(angle * DEGREES);
    float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 1.0e-4f) return;  // no axis: GL leaves the matrix as it is
    x /= length;
    y /= length;
    z /= length;
    float oneMinusC = 1.0f - c;
    float xy = x * y, yz = y * z, zx = z * x, xs = x * s, ys = y * s, zs = z * s;
    float r[16] = {oneMinusC * x * x + c, oneMinusC * xy + zs, oneMinusC * zx - ys, 0,
                   oneMinusC * xy - zs, oneMinusC * y * y + c, oneMinusC * yz + xs, 0,
                   oneMinusC * zx + ys, oneMinusC * yz - xs, oneMinusC * z * z + c, 0,
                   0, 0, 0, 1};
    multiplyMatrix(m, r);
}

void scaleMatrix(float m[16], float x, float y, float z) {
    for (int r = 0; r < 4; r++) {
        m[r] *= x;
        m[4 + r] *= y;
        m[8 + r] *= z;
    }
}

void translateMatrix(float m[16], float x, float y, float z) {
    for (int r = 0; r < 4; r++) m[12 + r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
}

// GL takes the bounds as float before it divides.
void orthoMatrix(float m[16], double left, double right, double bottom, double top, double zNear, double zFar) {
    float l = (float)left, r = (float)right, b = (float)bottom, t = (float)top, n = (float)zNear, f = (float)zFar;
    float o[16] = {2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -2.0f / (f - n), 0,
                   -(r + l) / (r - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
    multiplyMatrix(m, o);
}

void ortho2DMatrix(float m[16], double left, double right, double bottom, double top) {
    orthoMatrix(m, left, right, bottom, top, -1, 1);
}

// Computed in double, handed to GL (which rounds each element to float).
void perspectiveMatrix(float m[16], double fovy, double aspect, double zNear, double zFar) {
    double radians = fovy / 2 * DEGREES;
    double depth = zFar - zNear, sine = std::sin(radians);
    if (depth == 0 || sine == 0 || aspect == 0) return;
    double cotangent = std::cos(radians) / sine;
    float p[16] = {(float)(cotangent / aspect), 0, 0, 0, 0, (float)cotangent, 0, 0,
                   0, 0, (float)(-(zFar + zNear) / depth), -1, 0, 0, (float)(-2 * zNear * zFar / depth), 0};
    multiplyMatrix(m, p);
}

static void normalise(float v[3]) {
    float length = (float)std::sqrt((double)v[0] * v[0] + (double)v[1] * v[1] + (double)v[2] * v[2]);
    if (length == 0) return;
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
}

static void cross(const float a[3], const float b[3], float out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// The eye's frame in float: forward, side = forward x up, up again = side x forward; then the eye
// moved to the origin.
void lookAtMatrix(float m[16], double eyeX, double eyeY, double eyeZ, double centreX, double centreY,
                  double centreZ, double upX, double upY, double upZ) {
    float forward[3] = {(float)(centreX - eyeX), (float)(centreY - eyeY), (float)(centreZ - eyeZ)};
    float up[3] = {(float)upX, (float)upY, (float)upZ}, side[3];
    normalise(forward);
    cross(forward, up, side);
    normalise(side);
    cross(side, forward, up);
    float v[16] = {side[0], up[0], -forward[0], 0, side[1], up[1], -forward[1], 0,
                   side[2], up[2], -forward[2], 0, 0, 0, 0, 1};
    multiplyMatrix(m, v);
    translateMatrix(m, (float)-eyeX, (float)-eyeY, (float)-eyeZ);
}

void normalMatrix(float out[9], const float m[16]) {
    double a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], k = m[10];
    double co[9] = {e * k - f * h, f * g - d * k, d * h - e * g,   // cofactors of the first row
                    c * h - b * k, a * k - c * g, b * g - a * h,   // of the second
                    b * f - c * e, c * d - a * f, a * e - b * d};  // of the third
    double det = a * co[0] + b * co[1] + c * co[2];
    if (det == 0) det = 1;
    // The inverse transpose is the cofactor matrix over the determinant: row i of it is co[3i..].
    for (int r = 0; r < 3; r++)
        for (int col = 0; col < 3; col++) out[col * 3 + r] = (float)(co[r * 3 + col] / det);
}

// Gauss-Jordan elimination with partial pivoting, in double; false for a singular matrix.
static bool invert(const float m[16], double inverse[16]) {
    double a[4][8];  // [row][column]: m beside the identity
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            a[r][c] = m[c * 4 + r];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; c++) {
        int pivot = c;
        for (int r = c + 1; r < 4; r++)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (a[pivot][c] == 0) return false;
        for (int k = 0; k < 8; k++) std::swap(a[c][k], a[pivot][k]);
        double scale = 1.0 / a[c][c];
        for (int k = 0; k < 8; k++) a[c][k] *= scale;
        for (int r = 0; r < 4; r++) {
            if (r == c || a[r][c] == 0) continue;
            double factor = a[r][c];
            for (int k = 0; k < 8; k++) a[r][k] -= factor * a[c][k];
        }
    }
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) inverse[c * 4 + r] = a[r][c + 4];
    return true;
}

void transformPlane(float out[4], const float plane[4], const float modelview[16]) {
    double inverse[16];
    if (!invert(modelview, inverse)) {
        for (int c = 0; c < 4; c++) out[c] = plane[c];
        return;
    }
    for (int c = 0; c < 4; c++) {
        double sum = 0;
        for (int r = 0; r < 4; r++) sum += plane[r] * inverse[c * 4 + r];
        out[c] = (float)sum;
    }
}
