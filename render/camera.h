// The viewport rule of the 16:9 picture, cameras, the 2D overlay set-up, fog, the destination
// alpha fill before bloom and the texture-matrix helpers.
#pragma once
#include "render/texture.h"

struct Camera {
    float eye[3];
    float target[3];
    float up[3];
    float shiftX, shiftY;
    float spare;
    float zNear, zFar;
    float fov;
    float roll;
};

// One of a camera's points (eye, target, up) from values worked in double.
inline void setVec(float* out, double x, double y, double z) {
    out[0] = (float)x;
    out[1] = (float)y;
    out[2] = (float)z;
}

extern Texture* currentTarget;  // null = the letterboxed screen

void setViewport();
void setOrtho2D(int unused = 0);
void drawScreenQuad();
Camera defaultCamera(float distance);
void applyCamera(const Camera* cam);
void setLinearFog(const float colour[4], float start, float end);
void fillAlpha(float alpha, RenderFlags flags);
void scaleTextureMatrix(int unit, float x, float y, float z);
void translateTextureMatrix(int unit, float x, float y, float z);
void rotateTextureMatrix(int unit, float angle, float x, float y, float z);
