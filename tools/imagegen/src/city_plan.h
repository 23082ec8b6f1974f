// The city's ground plan as the show generates it at start-up: ring radii, lots and street lamps,
// taken from the show's own generator, so the map's streets and lots lie under the real houses.
#pragma once
#include <vector>

struct PlanPoint {
    float x, z;
};

struct PlanLot {
    int level, sector;
    PlanPoint plot[4];       // the lot's ground before its inset (the yard)
    PlanPoint footprint[4];  // the lot after the inset: the house's first block stands on it
    int height;              // in floors
};

struct CityPlan {
    float ringRadius[16][16];  // [sector][ring], in units of 16 world units
    std::vector<PlanLot> lots;
    std::vector<PlanPoint> lamps;  // the lamps along the streets (not the scattered ones)
};

CityPlan buildCityPlan();
// The angle of the start of sector s, as the city uses it.
float sectorAngle(int s);
