// The city's ground from above at night: map, the dark streets, yards and house foundations of the
// radial plan (2400 world units across, the city's centre in the middle), and map3, the light
// added over it: street lamps, glowing street lines and the light spilling around the houses.
#include <cmath>  // sin, cos

#include "canvas.h"
#include "city_plan.h"
#include "generators.h"
#include "noise.h"

namespace {
const int MAP_SIZE = 1024;
const double WORLD = 2400.0;
const double PIXELS_PER_UNIT = MAP_SIZE / WORLD;

// World x, z to the map's texels: u = x / 2400 + 0.5, v = z / 2400 + 0.5, v = 0 the top row.
void worldTransform(cairo_t* cr) {
    cairo_scale(cr, PIXELS_PER_UNIT, PIXELS_PER_UNIT);
    cairo_translate(cr, WORLD / 2, WORLD / 2);
}

void quadPath(cairo_t* cr, const PlanPoint* p) {
    cairo_move_to(cr, p[0].x, p[0].z);
    for (int k = 1; k < 4; k++) cairo_line_to(cr, p[k].x, p[k].z);
    cairo_close_path(cr);
}

double ringRho(const CityPlan& plan, int sector, int ring) { return plan.ringRadius[sector & 15][ring & 15] * 16.0; }

// The corner of sector s at ring r, as the ground quads have it.
void ringCorner(const CityPlan& plan, int s, int r, int cornerSector, double* x, double* z) {
    double a = sectorAngle(cornerSector), rho = ringRho(plan, s, r);
    *x = std::sin(a) * rho;
    *z = std::cos(a) * rho;
}

// Each ground quad's outline: the ring street along its chords and the radial street at its start.
void streetPaths(cairo_t* cr, const CityPlan& plan) {
    for (int r = 0; r < 7; r++) {
        for (int s = 0; s < 16; s++) {
            double x0, z0, x1, z1, x2, z2;
            ringCorner(plan, s, r, s, &x0, &z0);
            ringCorner(plan, s, r, s + 1, &x1, &z1);
            ringCorner(plan, s, r + 1, s, &x2, &z2);
            cairo_move_to(cr, x0, z0);
            cairo_line_to(cr, x1, z1);
            cairo_move_to(cr, x0, z0);
            cairo_line_to(cr, x2, z2);
        }
    }
    for (int s = 0; s < 16; s++) {  // the outer ring road
        double x0, z0, x1, z1;
        ringCorner(plan, s, 7, s, &x0, &z0);
        ringCorner(plan, s, 7, s + 1, &x1, &z1);
        cairo_move_to(cr, x0, z0);
        cairo_line_to(cr, x1, z1);
    }
}

void groundQuads(cairo_t* cr, const CityPlan& plan) {
    for (int r = 0; r < 7; r++) {
        for (int s = 0; s < 16; s++) {
            double x, z;
            ringCorner(plan, s, r + 1, s, &x, &z);
            cairo_move_to(cr, x, z);
            ringCorner(plan, s, r + 1, s + 1, &x, &z);
            cairo_line_to(cr, x, z);
            ringCorner(plan, s, r, s + 1, &x, &z);
            cairo_line_to(cr, x, z);
            ringCorner(plan, s, r, s, &x, &z);
            cairo_line_to(cr, x, z);
            cairo_close_path(cr);
        }
    }
}

Picture drawBaseGround() {
    Picture p = newPicture(MAP_SIZE, MAP_SIZE, {0, 0, 0});
    for (int y = 0; y < MAP_SIZE; y++) {
        for (int x = 0; x < MAP_SIZE; x++) {
            float n = fbm2(x / 64.0f, y / 64.0f, 16, 16, 5, 0.55f, 101);
            Colour earth = mix(Colour{0.03f, 0.035f, 0.035f}, Colour{0.06f, 0.06f, 0.055f}, n);
            setPixel(p, x, y, earth);
        }
    }
    return p;
}

void drawCentrePlaza(cairo_t* cr, const CityPlan& plan, bool lit) {
    double inner = ringRho(plan, 0, 0);
    if (!lit) {
        cairo_arc(cr, 0, 0, inner, 0, 2 * M_PI);
        setSource(cr, {0.07f, 0.07f, 0.08f}, 1);
        cairo_fill(cr);
        setSource(cr, {0.14f, 0.14f, 0.16f}, 1);
        cairo_set_line_width(cr, 1.2);
        for (double rho = 24; rho < inner; rho += 24) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, rho, 0, 2 * M_PI);
        }
        for (int s = 0; s < 32; s++) {
            double a = s * M_PI / 16;
            cairo_move_to(cr, std::sin(a) * 24, std::cos(a) * 24);
            cairo_line_to(cr, std::sin(a) * inner, std::cos(a) * inner);
        }
        cairo_stroke(cr);
        return;
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int pass = 0; pass < 3; pass++) {
        double width = 14.0 / (1 << (2 * pass));
        setSource(cr, {0.05f, 0.4f, 0.9f}, 0.1f + 0.2f * pass);
        cairo_set_line_width(cr, width);
        for (double rho = 48; rho < inner; rho += 40) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, rho, 0, 2 * M_PI);
        }
        cairo_stroke(cr);
    }
}

// Paved, gravel or planted yards, picked per lot.
Colour yardColour(int lot) {
    float kind = hash2(lot, 0, 107);
    if (kind < 0.55f) return {0.075f, 0.075f, 0.08f};
    if (kind < 0.8f) return {0.085f, 0.075f, 0.065f};
    return {0.04f, 0.06f, 0.04f};
}

// Small round trees scattered over the planted yards, between their kerb and the house.
void drawTrees(cairo_t* cr, const CityPlan& plan) {
    Rng rng = seededRng(109);
    for (size_t i = 0; i < plan.lots.size(); i++) {
        if (hash2(int(i), 0, 107) < 0.8f) continue;
        const PlanLot& lot = plan.lots[i];
        for (int k = 0; k < 4; k++) {
            PlanPoint a = lot.plot[k], b = lot.footprint[k];
            PlanPoint c = lot.plot[(k + 1) & 3], d = lot.footprint[(k + 1) & 3];
            for (int t = 0; t < 3; t++) {
                float along = nextFloat(rng), across = nextRange(rng, 0.3f, 0.7f);
                double x = (a.x + (c.x - a.x) * along) * (1 - across) + (b.x + (d.x - b.x) * along) * across;
                double z = (a.z + (c.z - a.z) * along) * (1 - across) + (b.z + (d.z - b.z) * along) * across;
                cairo_arc(cr, x, z, nextRange(rng, 2.5f, 4.5f), 0, 2 * M_PI);
                setSource(cr, {0.02f, 0.035f, 0.02f}, 1);
                cairo_fill(cr);
            }
        }
    }
}

void drawGroundPlan(cairo_t* cr, const CityPlan& plan) {
    groundQuads(cr, plan);
    setSource(cr, {0.06f, 0.062f, 0.07f}, 1);
    cairo_fill_preserve(cr);
    cairo_save(cr);  // paving slabs over the open ground
    cairo_clip(cr);
    for (double v = -WORLD / 2; v <= WORLD / 2; v += 12) {
        cairo_move_to(cr, v, -WORLD / 2);
        cairo_line_to(cr, v, WORLD / 2);
        cairo_move_to(cr, -WORLD / 2, v);
        cairo_line_to(cr, WORLD / 2, v);
    }
    setSource(cr, {0.04f, 0.042f, 0.05f}, 0.8f);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    streetPaths(cr, plan);
    setSource(cr, {0.02f, 0.02f, 0.025f}, 1);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    for (size_t i = 0; i < plan.lots.size(); i++) {  // yards, with a kerb
        const PlanLot& lot = plan.lots[i];
        quadPath(cr, lot.plot);
        setSource(cr, yardColour(int(i)), 1);
        cairo_fill_preserve(cr);
        setSource(cr, {0.13f, 0.13f, 0.14f}, 1);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    drawTrees(cr, plan);
    for (const PlanLot& lot : plan.lots) {  // foundations
        quadPath(cr, lot.footprint);
        setSource(cr, {0.035f, 0.037f, 0.045f}, 1);
        cairo_fill_preserve(cr);
        setSource(cr, {0.18f, 0.19f, 0.22f}, 1);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    streetPaths(cr, plan);  // lane markings
    double dashes[2] = {8, 8};
    cairo_set_dash(cr, dashes, 2, 0);
    setSource(cr, {0.24f, 0.2f, 0.1f}, 1);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    drawCentrePlaza(cr, plan, false);
}

// Multiplies every texel by a little fine grain, so the flat fills read as a surface.
void addGrain(Picture& p, uint32_t seed) {
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++)
            setPixel(p, x, y, scaled(pixelAt(p, x, y), 0.9f + 0.2f * hash2(x, y, seed)));
}

Picture drawGroundMap(const CityPlan& plan) {
    cairo_surface_t* surface = newCanvas(MAP_SIZE, MAP_SIZE);
    pictureToCanvas(drawBaseGround(), surface);
    cairo_t* cr = cairo_create(surface);
    worldTransform(cr);
    drawGroundPlan(cr, plan);
    cairo_destroy(cr);
    Picture p = pictureFromCanvas(surface);
    cairo_surface_destroy(surface);
    addGrain(p, 103);
    return p;
}

void glowStroke(cairo_t* cr, Colour c, double width, float strength) {
    for (int pass = 0; pass < 3; pass++) {
        setSource(cr, c, strength * (0.25f + 0.35f * pass));
        cairo_set_line_width(cr, width / (1 << (2 * pass)) + 0.8);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

// A crisp, saturated line down the middle of each street (about two texels wide: a texel is 2.3
// world units) in a faint halo: a line that the bloom turns into a glow, on asphalt that stays
// dark.
void streetLight(cairo_t* cr, const CityPlan& plan) {
    const double widths[3] = {14, 7, 4.5};
    const float alphas[3] = {0.1f, 0.2f, 0.75f};
    streetPaths(cr, plan);
    for (int pass = 0; pass < 3; pass++) {
        setSource(cr, {0.1f, 0.45f, 1.0f}, alphas[pass]);
        cairo_set_line_width(cr, widths[pass]);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void drawLamp(cairo_t* cr, PlanPoint lamp) {
    const double radius = 11;
    cairo_pattern_t* glow = cairo_pattern_create_radial(lamp.x, lamp.z, 0, lamp.x, lamp.z, radius);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.75, 0.4, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.3, 1.0, 0.5, 0.12, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.6, 0.2, 0.05, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, lamp.x, lamp.z, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

Picture drawLightMap(const CityPlan& plan) {
    cairo_surface_t* surface = newCanvas(MAP_SIZE, MAP_SIZE);
    cairo_t* cr = cairo_create(surface);
    worldTransform(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const PlanLot& lot : plan.lots) {  // light from the houses' windows on their yards
        quadPath(cr, lot.footprint);
        glowStroke(cr, {0.55f, 0.35f, 0.15f}, 6, 0.12f);
    }
    streetLight(cr, plan);
    for (PlanPoint lamp : plan.lamps) drawLamp(cr, lamp);
    drawCentrePlaza(cr, plan, true);
    cairo_destroy(cr);
    Picture p = pictureFromCanvas(surface);
    cairo_surface_destroy(surface);
    return p;
}
}  // namespace

void drawCityMaps(std::vector<GeneratedImage>& out) {
    CityPlan plan = buildCityPlan();
    out.push_back(finishedImage("map", drawGroundMap(plan), 90, false));
    out.push_back(finishedImage("map3", drawLightMap(plan), 90, false));
}
