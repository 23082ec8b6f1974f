// The finished city coming apart: every house a box orbiting the centre on its level's ring.
#pragma once

struct Camera;

void cityOrbitEffect(float t, float blend, float sway, float pulse, const Camera* camera, float scale, float spin);
