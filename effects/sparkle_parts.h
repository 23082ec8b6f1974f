// The sparkle effect's arithmetic, apart from the drawing, for the tests.
#pragma once

struct SparkleOffset {
    float dx, dy;
};

float sparkleHalfSide(float size);              // 0.75 size^2: the half side of every square
SparkleOffset sparkleOffset(float phase, int i);  // the drift of square i at this phase
int sparkleFirstPoint(int group);               // index of the group's first point, 0..990
