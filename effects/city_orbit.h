// The finished city coming apart: every house a box orbiting the centre on its level's ring,
// swaying, breathing with the music and spinning level by level, while the ground sinks away.
#pragma once

struct Camera;

// blend 0..1 moves the houses from their places to their orbit; sway is the angular wobble in
// radians; pulse raises the boxes; the camera is not read; scale scales the orbit and heights;
// spin is in degrees. The city's "now" pointers stay on the animated arrays afterwards.
void cityOrbitEffect(float t, float blend, float sway, float pulse, const Camera* camera, float scale, float spin);

// The per-frame geometry of every block into the animated arrays and the roof normals, without
// drawing. The angle of each (sector, level) and the sine that half width and height share are
// worked out once.
void updateOrbitGeometry(float t, float blend, float sway, float pulse, float scale);
// The same, block by block straight from the formulas: the reference the fast form must match.
void updateOrbitGeometryPlain(float t, float blend, float sway, float pulse, float scale);
