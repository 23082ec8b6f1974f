// Street cubes: one random walk over the polar street grid, 250 cubes spread along it and
// stacked in height, the whole string advancing four walk entries per pattern.
#include "effects/street_cubes.h"

#include <GL/gl.h>

#include <cmath>  // floor, fmod

#include "render/mesh_draw.h"        // drawMesh
#include "render/show_assets.h"           // frame2Texture, metalTexture
#include "generators/city.h"       // cityRingRadius
#include "geometry/math.h"         // clamp01
#include "geometry/primitives.h"   // cubeMesh
#include "render/render_state.h"   // RF_SPHEREMAP, RF_ADDSIGNED
#include "render/texture_units.h"  // bindTexturePair

float streetWalk[4096][3];

// Steps across sectors (w = 1) or rings (w = 0); b bounces off rings 0 and 8 (it starts on 8 and
// may wander above it until it comes back down).
void fillStreetWalk(float (*walk)[3]) {
    int a = 0, b = 8, w = 0;
    for (int k = 0; k < 4096; k++) {
        int r = irand() % 4;
        walk[k][0] = (float)a;
        walk[k][1] = (float)b;
        walk[k][2] = (float)w;
        switch (r) {
        case 0: w = 1, a = a - 1; break;
        case 1: w = 0, b = b - 1; break;
        case 2: w = 1, a = a + 1; break;
        default: w = 0, b = b + 1; break;
        }
        if (b == 0) b = 2;
        if (b == 8) b = 6;
    }
}

int buildStreetWalk() {
    static int built = 0;
    if (built) return 0;
    fillStreetWalk(streetWalk);
    built = 1;
    return 1;
}

// The radius of a walk entry: sector index a + 3, ring index b, both wrapped to 16.
static float entryRadius(const float* e) {
    return city.ringRadius[(int)(e[0] + 3) & 15][(int)e[1] & 15] * 16;
}

StreetCubePlace streetCubePlace(float t, int i) {
    float q = (float)(4.0 * t + 10.1 * i);
    int n = (int)std::floor(q);
    float f = (float)std::fmod(q, 1.0f);
    const float* e0 = streetWalk[n & 4095];
    const float* e1 = streetWalk[(n + 1) & 4095];
    double alpha0 = e0[0] * 0.0625 * 360, alpha1 = e1[0] * 0.0625 * 360;
    double rho0 = entryRadius(e0), rho1 = entryRadius(e1);
    if (e1[2] <= 0.1) {
        return StreetCubePlace{(float)(alpha1 * f + alpha0 * (1.0 - f)), (float)(rho0 * (1.0 - f) + rho1 * f)};
    }
    // Along the ring for most of the step; the radius changes in the first tenth when moving up
    // and in the last tenth when moving down, so the cube meets the next sector's street.
    float g = clamp01((f - 0.1) / 0.9);
    float h = e1[0] <= e0[0] ? clamp01((f - 0.9) * 10) : clamp01(f * 10.0);
    return StreetCubePlace{(float)(alpha1 * g + alpha0 * (1.0 - g)), (float)(rho0 * (1.0 - h) + rho1 * h)};
}

void streetCubesEffect(float t) {
    buildStreetWalk();
    bindTexturePair(showAssets.frame2Texture, 0, showAssets.metalTexture, RF_SPHEREMAP, RF_ADDSIGNED);
    for (int i = 0; i < 250; i++) {
        StreetCubePlace place = streetCubePlace(t, i);
        glPushMatrix();
        glRotatef(place.angle, 0, 1, 0);
        glTranslatef(place.radius, (float)(0.3 * i + 20), 0);
        glScalef(7, 5, 7);
        drawMesh(showAssets.cubeMesh, 0);
        glPopMatrix();
    }
}
