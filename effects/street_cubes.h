// A string of 250 cubes gliding along one fixed random walk over the city's street grid.
#pragma once

extern float streetWalk[4096][3];  // (sector step, ring step, turn flag), built on the first call

void streetCubesEffect(float t);
