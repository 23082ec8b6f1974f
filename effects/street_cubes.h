// A string of 250 cubes gliding along one fixed random walk over the city's street grid.
#pragma once

extern float streetWalk[4096][3];  // (sector step, ring step, turn flag), built on the first call

// Builds streetWalk on its first call only; 1 when this call built it.
int buildStreetWalk();
// One walk of 4096 entries from the shared generator: 4096 irand draws.
void fillStreetWalk(float (*walk)[3]);

// Where cube i stands at time t: the angle about Y in degrees and the radius in world units.
struct StreetCubePlace {
    float angle, radius;
};
StreetCubePlace streetCubePlace(float t, int i);

void streetCubesEffect(float t);
