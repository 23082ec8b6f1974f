// glPushAttrib and glPopAttrib: the record's state saved whole and brought back group by group,
// as the mask names them; the texture group also brings back each unit's binding and the sampling
// of the textures bound. glPushClientAttrib saves the client arrays.
#include "gles/fixed_state.h"
#include "gles/gl1.h"

constexpr int ATTRIBUTE_DEPTH = 16;

void gl1PushAttrib(GLbitfield mask) {
    if ((int)fixedLayer.attributeStack.size() >= ATTRIBUTE_DEPTH) return layerError(GL_STACK_OVERFLOW);
    SavedAttributes saved;
    saved.mask = mask;
    saved.state = fixedLayer.state;
    for (int n = 0; n < LAYER_UNITS; n++) saved.params[n] = fixedLayer.textureParams[fixedLayer.state.units[n].bound];
    fixedLayer.attributeStack.push_back(saved);
}

static void restoreCurrent(ServerState& s, const ServerState& o) {
    for (int i = 0; i < 4; i++) s.colour[i] = o.colour[i];
    for (int i = 0; i < 3; i++) s.normal[i] = o.normal[i];
    for (int n = 0; n < LAYER_UNITS; n++)
        for (int i = 0; i < 4; i++) s.texCoord[n][i] = o.texCoord[n][i];
}

// The capabilities, each in the enable group.
static void restoreEnables(ServerState& s, const ServerState& o) {
    s.alphaTest = o.alphaTest;
    s.blend = o.blend;
    s.cullFace = o.cullFace;
    s.depthTest = o.depthTest;
    s.dither = o.dither;
    s.fog = o.fog;
    s.lighting = o.lighting;
    s.colourMaterial = o.colourMaterial;
    s.normalize = o.normalize;
    s.scissorTest = o.scissorTest;
    s.stencilTest = o.stencilTest;
    s.multisample = o.multisample;
    for (int n = 0; n < LAYER_UNITS; n++) {
        s.units[n].texture1D = o.units[n].texture1D;
        s.units[n].texture2D = o.units[n].texture2D;
        for (int c = 0; c < 4; c++) s.units[n].gen[c].enabled = o.units[n].gen[c].enabled;
    }
}

static void restoreColourBuffer(ServerState& s, const ServerState& o) {
    s.alphaTest = o.alphaTest;
    s.alphaFunc = o.alphaFunc;
    s.alphaRef = o.alphaRef;
    s.blend = o.blend;
    s.blendSource = o.blendSource;
    s.blendDestination = o.blendDestination;
    s.dither = o.dither;
    for (int i = 0; i < 4; i++) s.colourMask[i] = o.colourMask[i];
    for (int i = 0; i < 4; i++) s.clearColour[i] = o.clearColour[i];
}

static void restoreDepthAndStencil(GLbitfield mask, ServerState& s, const ServerState& o) {
    if (mask & GL_DEPTH_BUFFER_BIT) {
        s.depthTest = o.depthTest;
        s.depthFunc = o.depthFunc;
        s.depthMask = o.depthMask;
        s.clearDepth = o.clearDepth;
    }
    if (mask & GL_STENCIL_BUFFER_BIT) {
        s.stencilTest = o.stencilTest;
        s.stencilFunc = o.stencilFunc;
        s.stencilRef = o.stencilRef;
        s.stencilMask = o.stencilMask;
        s.stencilFail = o.stencilFail;
        s.stencilDepthFail = o.stencilDepthFail;
        s.stencilPass = o.stencilPass;
    }
}

static void restoreFogAndLighting(GLbitfield mask, ServerState& s, const ServerState& o) {
    if (mask & GL_FOG_BIT) {
        s.fog = o.fog;
        s.fogMode = o.fogMode;
        s.fogDensity = o.fogDensity;
        s.fogStart = o.fogStart;
        s.fogEnd = o.fogEnd;
        for (int i = 0; i < 4; i++) s.fogColour[i] = o.fogColour[i];
    }
    if (mask & GL_LIGHTING_BIT) {
        s.shadeModel = o.shadeModel;
        s.lighting = o.lighting;
        s.colourMaterial = o.colourMaterial;
    }
}

static void restorePolygonAndTransform(GLbitfield mask, ServerState& s, const ServerState& o) {
    if (mask & GL_POLYGON_BIT) {
        s.cullFace = o.cullFace;
        s.cullMode = o.cullMode;
        s.frontFace = o.frontFace;
    }
    if (mask & GL_TRANSFORM_BIT) {
        s.matrixMode = o.matrixMode;
        s.normalize = o.normalize;
    }
    if (mask & GL_VIEWPORT_BIT)
        for (int i = 0; i < 4; i++) s.viewport[i] = o.viewport[i];
}

// Every unit's texture state, its binding and that texture's sampling; then the active unit.
static void restoreTextures(const SavedAttributes& saved) {
    ServerState& s = fixedLayer.state;
    for (int n = 0; n < LAYER_UNITS; n++) {
        s.units[n] = saved.state.units[n];
        glActiveTexture(GL_TEXTURE0 + n);
        glBindTexture(GL_TEXTURE_2D, s.units[n].bound);
        if (s.units[n].bound) restoreTextureParams(s.units[n].bound, saved.params[n]);
    }
    s.activeUnit = saved.state.activeUnit;
    glActiveTexture(GL_TEXTURE0 + s.activeUnit);
}

void gl1PopAttrib() {
    if (fixedLayer.attributeStack.empty()) return layerError(GL_STACK_UNDERFLOW);
    SavedAttributes saved = fixedLayer.attributeStack.back();
    fixedLayer.attributeStack.pop_back();
    ServerState& s = fixedLayer.state;
    const ServerState& o = saved.state;
    GLbitfield mask = saved.mask;
    if (mask & GL_TEXTURE_BIT) restoreTextures(saved);  // first: the enables below may override
    if (mask & GL_CURRENT_BIT) restoreCurrent(s, o);
    if (mask & GL_ENABLE_BIT) restoreEnables(s, o);
    if (mask & GL_COLOR_BUFFER_BIT) restoreColourBuffer(s, o);
    restoreDepthAndStencil(mask, s, o);
    restoreFogAndLighting(mask, s, o);
    restorePolygonAndTransform(mask, s, o);
}

void gl1PushClientAttrib(GLbitfield) {
    if ((int)fixedLayer.clientStack.size() >= ATTRIBUTE_DEPTH) return layerError(GL_STACK_OVERFLOW);
    fixedLayer.clientStack.push_back(fixedLayer.client);
}

void gl1PopClientAttrib() {
    if (fixedLayer.clientStack.empty()) return layerError(GL_STACK_UNDERFLOW);
    fixedLayer.client = fixedLayer.clientStack.back();
    fixedLayer.clientStack.pop_back();
}
