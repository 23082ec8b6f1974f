// 4 x 4 float matrices, column-major as GL keeps them (row r, column c at m[c * 4 + r]), and the
// matrices of GL 1.x's and GLU's transform calls, each multiplied onto m as GL does to the
// current matrix. Rounded to float where GL rounds: GLU's doubles at the hand-over.
#pragma once

void identityMatrix(float m[16]);
void multiplyMatrix(float m[16], const float b[16]);                   // m = m x b
void productMatrix(float out[16], const float a[16], const float b[16]);  // out = a x b, no aliasing
void rotateMatrix(float m[16], float angle, float x, float y, float z);  // degrees, about (x, y, z)
void scaleMatrix(float m[16], float x, float y, float z);
void translateMatrix(float m[16], float x, float y, float z);
void orthoMatrix(float m[16], double left, double right, double bottom, double top, double zNear, double zFar);
void ortho2DMatrix(float m[16], double left, double right, double bottom, double top);
void perspectiveMatrix(float m[16], double fovy, double aspect, double zNear, double zFar);
void lookAtMatrix(float m[16], double eyeX, double eyeY, double eyeZ, double centreX, double centreY,
                  double centreZ, double upX, double upY, double upZ);
// The inverse transpose of m's upper 3 x 3 (column-major 3 x 3): what normals are transformed by.
void normalMatrix(float out[9], const float m[16]);
// plane times the inverse of modelview: an eye plane as GL stores it.
void transformPlane(float out[4], const float plane[4], const float modelview[16]);
