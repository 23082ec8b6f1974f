// The layer's record as a new context has it, and the ES objects it draws with, made once the
// context exists.
#include "gles/fixed_state.h"
#include "gles/programs.h"  // compileKnownPrograms

FixedLayer freshLayer() {
    FixedLayer layer;
    for (TextureUnitState& unit : layer.state.units) {
        // s = x and t = y of the object or eye vertex; r and q planes are zero.
        unit.gen[0].objectPlane[0] = unit.gen[0].eyePlane[0] = 1;
        unit.gen[1].objectPlane[1] = unit.gen[1].eyePlane[1] = 1;
    }
    return layer;
}

FixedLayer fixedLayer = freshLayer();

void layerError(GLenum error) {
    if (fixedLayer.error == GL_NO_ERROR) fixedLayer.error = error;
}

void startLayer() {
    if (fixedLayer.started) return;
    fixedLayer.started = true;
    glGenVertexArrays(1, &fixedLayer.streamArray);
    glGenBuffers(1, &fixedLayer.streamBuffer);
    glGenBuffers(1, &fixedLayer.streamIndexBuffer);
    GLint* viewport = fixedLayer.state.viewport;
    if (viewport[2] == 0 && viewport[3] == 0) glGetIntegerv(GL_VIEWPORT, viewport);  // the window, as GL starts
    forgetPipelineState();
    compileKnownPrograms();
}
