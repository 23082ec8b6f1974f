// The ground plan from the show's own city generator: it is run here as the show runs it at
// start-up (the shared random generator seeded 0, nothing drawn from it before), and its lots,
// ring radii and street lamps are copied out.
#include "city_plan.h"

#include "generators/city.h"  // buildCity, cityLotSeen, cityRingRadius, cityLamps, levelLamps
#include "geometry/math.h"    // PI

namespace {
CityPlan* collecting = nullptr;

void collectLot(int level, int sector, const Vec3 plot[4], const Vec3 footprint[4], int height) {
    PlanLot lot;
    lot.level = level;
    lot.sector = sector;
    for (int k = 0; k < 4; k++) {
        lot.plot[k] = {plot[k].x, plot[k].z};
        lot.footprint[k] = {footprint[k].x, footprint[k].z};
    }
    lot.height = height;
    collecting->lots.push_back(lot);
}
}  // namespace

float sectorAngle(int s) { return float(s * 0.0625 * PI * 2); }

CityPlan buildCityPlan() {
    CityPlan plan;
    collecting = &plan;
    cityLotSeen = collectLot;
    buildCity();
    cityLotSeen = nullptr;
    collecting = nullptr;
    for (int s = 0; s < 16; s++)
        for (int r = 0; r < 16; r++) plan.ringRadius[s][r] = city.ringRadius[s][r];
    // The lamps along the streets come first; the scattered ones fill the array after them.
    for (int i = 0; i < city.levelLamps[CITY_LEVELS - 1]; i++) plan.lamps.push_back({city.lamps[i].x, city.lamps[i].z});
    return plan;
}
