// The city growing ring by ring: ground, flickering outlines, solid houses swaying with the
// flashes, pulsing window lights and the street lamps switching on from the centre.
#pragma once
#include "generators/city.h"  // CITY_LAMPS
#include "geometry/math.h"    // Vec3

struct Camera;

extern float lampSizes[CITY_LAMPS];
extern Vec3 lampPositions[CITY_LAMPS];

// The houses' vertex arrays a drawer reads: the generator's (growth) or the animated copies the
// orbit writes each frame. Indices, roof normals and texture coordinates are shared by both.
struct CityShape {
    const Vec3* wallPositions;
    const Vec3* wallNormals;
    const Vec3* roofPositions;
};
CityShape standingCity();   // cityWallPositions, cityWallNormals, cityRoofPositions
CityShape orbitingCity();   // the ...Anim arrays

// Quads drawn by the city drawers since start, and the shape drawn last, for the tests.
struct CityDrawCounts {
    long walls, roofs, ground;
    CityShape lastShape;
};
extern CityDrawCounts cityDrawCounts;

// Wall quads first .. first + count - 1 of the shape; tc0..tc3 per unit, may be null.
void drawCityWalls(const CityShape& shape, int first, int count, unsigned int renderFlags, const Vec3* tc0,
                   const Vec3* tc1, const Vec3* tc2, const Vec3* tc3);
// Roof quads first .. first + count - 1 of the shape, unit 0 coordinates only; the caller binds
// the texture.
void drawCityRoofs(const CityShape& shape, int first, int count);
// The first count ground quads with the map, its lit copy and the sphere-mapped noise.
void drawCityGround(int count);

// One frame of the lamps, without drawing: lampSizes and lampPositions, CITY_LAMPS frand draws.
void updateLamps(float t, float collapse, float pulse);
void cityGrowthEffect(float t, const Camera* camera, float collapse, float pulse, float sway);
