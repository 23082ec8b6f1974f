// A string of 250 cubes gliding along one fixed random walk over the city's street grid.
#pragma once

extern float streetWalk[4096][3];  // (sector step, ring step, turn flag), built on the first call

// Builds the walk on its first call only: 4096 irand draws at that moment.
void buildStreetWalk();

// Where cube i stands at time t: the angle about Y in degrees and the radius in world units.
struct StreetCubePlace {
    float angle, radius;
};
StreetCubePlace streetCubePlace(float t, int i);

void streetCubesEffect(float t);
