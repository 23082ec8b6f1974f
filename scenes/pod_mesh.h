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

extern PodMesh* currentPod;  // kept between calls of podMesh; null at start

PodMesh* newPodBox(float half);  // 8 vertices, 6 quads, quad state
// Each selected quad becomes a cap and four walls; amount 0 keeps the cap in the old face.
void extrudePodQuads(PodMesh* mesh, float amount, float length, float inset, int generationMask, int sideMask,
                     int groupMask, int newGroup);
// The ten extrusions of the growth recipe on a fresh box; beat is 0.3 x the beat envelope.
void extrudePodArms(PodMesh* mesh, float beat, float growth);
void triangulatePod(PodMesh* mesh);  // two triangles per quad; the quads are freed
void subdividePodTriangles(PodMesh* mesh);  // four per triangle, shared edges share a midpoint
// The midpoint vertex of edge a-b, made at *count on first sight; fatal past six edges a vertex.
int podMidpoint(PodMesh* mesh, int a, int b, Vec3* newPositions, int* count);
void smoothPodTriangles(PodMesh* mesh);  // every vertex to the weighted mean of its centroids
void computePodNormals(PodMesh* mesh);
void freePodMesh(PodMesh* mesh);  // null is ignored
void podMesh(float songPos, float growth, int flags);  // POD_REBUILD and/or POD_DRAW
