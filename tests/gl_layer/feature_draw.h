// What the scenes share: the reset between scenes, the overlay panel with a colour and texture
// coordinates per corner, the perspective view and the meshes they draw.
#pragma once
#include "geometry/mesh.h"  // Mesh

// Corners are listed counter-clockwise from the lower left: (x0, y0), (x1, y0), (x1, y1), (x0, y1).
struct Rect {
    float x0, y0, x1, y1;
};
typedef float CornerColours[4][4];

// Edges fall between pixel centres and the coordinates between texel edges, so no half-ulp decides
// which side a sample falls on.
extern const Rect fullPanel;   // most of the picture, in overlay units
extern const Rect innerPanel;  // inside fullPanel, for what is drawn over a background
extern const Rect unitCoords;  // texture coordinates just inside 0..1
extern const CornerColours brightCorners;  // four hues, alpha from 0.05 to 0.9
extern const CornerColours dimCorners;     // the same at half strength, for sums that would saturate
extern const CornerColours opaqueCorners;  // alpha 1: what the combiners see as an untouched weight

// GL's initial state where the show relies on it, then resetRenderState: all four units off with
// identity matrices, no client arrays, the whole picture as the viewport, cleared to (0, 0, 0, 0).
void resetScene();
// The overlay set-up of the show's 2D draws: no culling, no depth.
void beginOverlay();
// One GL_QUADS quad at place; every unit gets the same coordinates.
void drawPanel(const Rect& place, const Rect& coords, const CornerColours& colours);
// The same with coordinates of their own for unit 0 and unit 1.
void drawPanelTwoUnits(const Rect& place, const Rect& coords0, const Rect& coords1, const CornerColours& colours);
// Untextured panel over the whole view with alpha rising from 0.1 (left) to 0.95 (right): the
// destination that blending and the alpha test are drawn over.
void drawBackground();
// The show's camera at eye looking at the origin, y up, with the given field of view.
void lookFrom(float x, float y, float z, float fov);

Mesh* sphereMesh();  // makeUvSphere, compiled once
Mesh* cubeMesh();    // makeCube with half size 0.8, compiled once
Mesh* tubeMesh();    // makeTube, compiled once
