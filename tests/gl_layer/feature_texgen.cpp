// Texture coordinate generation: the sphere map from the flag and from the texture's own
// environment-map bit, object-linear planes and the eye-linear planes GL starts with.
#include <GL/gl.h>

#include "feature_draw.h"
#include "feature_scene.h"
#include "feature_textures.h"
#include "render/mesh_draw.h"      // drawMesh
#include "render/render_state.h"   // RF_SPHEREMAP, RF_OBJECTLINEAR, RF_EYELINEAR
#include "render/texture_units.h"  // bindTexture, texGenPlaneS, texGenPlaneT

// The sphere's normals turn the map; a turned sphere shows another part of it.
void drawTexGenSphereMap() {
    lookFrom(0.4f, 0.5f, -2.1f, 60);
    bindTexture(gradientTexture(), RF_SPHEREMAP);
    drawMesh(sphereMesh(), 0);
}

void drawTexGenEnvMap() {
    lookFrom(0, 0, -2.1f, 60);
    glRotatef(35, 1, 0.3f, 0);
    bindTexture(envTexture(), 0);
    drawMesh(sphereMesh(), 0);
}

// Planes other than the show's defaults, so that s and t both vary on every face.
void drawTexGenObjectLinear() {
    static const float planeS[4] = {0.7f, 0, 0.3f, 0.45f};
    static const float planeT[4] = {0.1f, 0.6f, 0.5f, 0.35f};
    float savedS[4], savedT[4];
    for (int i = 0; i < 4; i++) {
        savedS[i] = texGenPlaneS[i];
        savedT[i] = texGenPlaneT[i];
        texGenPlaneS[i] = planeS[i];
        texGenPlaneT[i] = planeT[i];
    }
    lookFrom(1.3f, 1.1f, -1.6f, 60);
    bindTexture(checkerTexture(), RF_OBJECTLINEAR);
    drawMesh(cubeMesh(), 0);
    for (int i = 0; i < 4; i++) {
        texGenPlaneS[i] = savedS[i];
        texGenPlaneT[i] = savedT[i];
    }
}

// The show never sets eye planes: s and t are the eye x and y.
void drawTexGenEyeLinear() {
    lookFrom(-1.2f, 1.0f, -1.7f, 60);
    bindTexture(checkerTexture(), RF_EYELINEAR);
    drawMesh(cubeMesh(), 0);
}
