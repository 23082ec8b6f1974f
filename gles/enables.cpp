// glEnable and glDisable: each capability the show switches, as a flag of the layer's record.
// Those the show only ever switches off (smoothing, stipple, logic op, clip planes, evaluators)
// draw nothing here, so they are accepted and not kept.
#include "gles/fixed_state.h"
#include "gles/gl1.h"

// The flag a capability sets, or null for one that is accepted and not kept.
static bool* flagOf(GLenum cap, bool* known) {
    ServerState& s = fixedLayer.state;
    TextureUnitState& unit = s.units[s.activeUnit];
    *known = true;
    switch (cap) {
        case GL_TEXTURE_2D: return &unit.texture2D;
        case GL_TEXTURE_1D: return &unit.texture1D;
        case GL_TEXTURE_GEN_S: return &unit.gen[0].enabled;
        case GL_TEXTURE_GEN_T: return &unit.gen[1].enabled;
        case GL_TEXTURE_GEN_R: return &unit.gen[2].enabled;
        case GL_TEXTURE_GEN_Q: return &unit.gen[3].enabled;
        case GL_FOG: return &s.fog;
        case GL_ALPHA_TEST: return &s.alphaTest;
        case GL_BLEND: return &s.blend;
        case GL_DEPTH_TEST: return &s.depthTest;
        case GL_CULL_FACE: return &s.cullFace;
        case GL_NORMALIZE: return &s.normalize;
        case GL_LIGHTING: return &s.lighting;
        case GL_COLOR_MATERIAL: return &s.colourMaterial;
        case GL_STENCIL_TEST: return &s.stencilTest;
        case GL_SCISSOR_TEST: return &s.scissorTest;
        case GL_DITHER: return &s.dither;
        case GL_MULTISAMPLE_ARB: return &s.multisample;
        case GL_AUTO_NORMAL:
        case GL_LINE_SMOOTH:
        case GL_POLYGON_SMOOTH:
        case GL_POINT_SMOOTH:
        case GL_LINE_STIPPLE:
        case GL_LOGIC_OP: return nullptr;
        default: break;
    }
    if (cap >= GL_CLIP_PLANE0 && cap < GL_CLIP_PLANE0 + 6) return nullptr;
    *known = false;
    return nullptr;
}

static void setCapability(GLenum cap, bool on) {
    bool known = false;
    bool* flag = flagOf(cap, &known);
    if (!known) return layerError(GL_INVALID_ENUM);
    if (flag) *flag = on;
}

void gl1Enable(GLenum cap) { setCapability(cap, true); }
void gl1Disable(GLenum cap) { setCapability(cap, false); }

GLboolean gl1IsEnabled(GLenum cap) {
    bool known = false;
    bool* flag = flagOf(cap, &known);
    if (!known) layerError(GL_INVALID_ENUM);
    return flag && *flag ? GL_TRUE : GL_FALSE;
}
