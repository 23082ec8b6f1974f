// The grown pod: a box extruded into arms and branches as growth rises, triangulated,
// subdivided and smoothed twice. Rebuilt on the heap in every frame it is shown.
#pragma once
#include "geometry/math.h"  // Vec3

constexpr int POD_REBUILD = 0x10000;
constexpr int POD_DRAW = 0x20000;

struct PodQuad {
    int c0, c1, c2, c3;  // clockwise seen from outside
    Vec3 normal;
    int side;
    int generation;
    int group;
};

struct PodTriangle {
    int v[3];  // counter-clockwise seen from outside
};

struct PodMesh {
    PodQuad* quads;
    Vec3* positions;
    Vec3* normals;
    int quadCount;
    int vertexCount;
    int triangleCount;
    int isTriangles;
    PodTriangle* triangles;
};

extern PodMesh* currentPod;

PodMesh* newPodBox(float half);
void extrudePodQuads(PodMesh* mesh, float amount, float length, float inset, int generationMask, int sideMask,
                     int groupMask, int newGroup);
void triangulatePod(PodMesh* mesh);
void subdividePodTriangles(PodMesh* mesh);
int podMidpoint(PodMesh* mesh, int a, int b, Vec3* newPositions, int* count);
void smoothPodTriangles(PodMesh* mesh);
void computePodNormals(PodMesh* mesh);
void freePodMesh(PodMesh* mesh);
void podMesh(float songPos, float growth, int flags);
