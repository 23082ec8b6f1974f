// The ES 3 pipeline state kept equal to the record: compared with what was last given to ES, so a
// draw sends only what changed since the one before.
#include "gles/fixed_state.h"

#include <cstring>  // memcmp

namespace {
struct Applied {
    bool valid = false;
    bool blend, depthTest, depthMask, cullFace, stencilTest, scissorTest, dither;
    GLenum blendPair[2], depthFunc, cullMode, frontFace;
    GLenum stencilFunc, stencilFail, stencilDepthFail, stencilPass;
    GLint stencilRef;
    GLuint stencilMask;
    bool colourMask[4];
    GLint viewport[4];
};
Applied applied;
}  // namespace

static void setCap(GLenum cap, bool on, bool* was, bool force) {
    if (!force && *was == on) return;
    if (on) glEnable(cap);
    else glDisable(cap);
    *was = on;
}

template <typename T>
static bool changed(T* was, const T& now, bool force) {
    if (!force && memcmp(was, &now, sizeof now) == 0) return false;
    memcpy(was, &now, sizeof now);
    return true;
}

static void syncFragmentState(const ServerState& s, bool force) {
    Applied& a = applied;
    setCap(GL_BLEND, s.blend, &a.blend, force);
    GLenum blendPair[2] = {s.blendSource, s.blendDestination};
    if (changed(&a.blendPair, blendPair, force)) glBlendFunc(s.blendSource, s.blendDestination);
    setCap(GL_DEPTH_TEST, s.depthTest, &a.depthTest, force);
    if (changed(&a.depthFunc, s.depthFunc, force)) glDepthFunc(s.depthFunc);
    if (changed(&a.depthMask, s.depthMask, force)) glDepthMask(s.depthMask ? GL_TRUE : GL_FALSE);
    if (changed(&a.colourMask, s.colourMask, force))
        glColorMask(s.colourMask[0], s.colourMask[1], s.colourMask[2], s.colourMask[3]);
    setCap(GL_DITHER, s.dither, &a.dither, force);
}

static void syncStencil(const ServerState& s, bool force) {
    Applied& a = applied;
    setCap(GL_STENCIL_TEST, s.stencilTest, &a.stencilTest, force);
    bool func = changed(&a.stencilFunc, s.stencilFunc, force);
    func = changed(&a.stencilRef, s.stencilRef, force) || func;
    func = changed(&a.stencilMask, s.stencilMask, force) || func;
    if (func) glStencilFunc(s.stencilFunc, s.stencilRef, s.stencilMask);
    bool op = changed(&a.stencilFail, s.stencilFail, force);
    op = changed(&a.stencilDepthFail, s.stencilDepthFail, force) || op;
    op = changed(&a.stencilPass, s.stencilPass, force) || op;
    if (op) glStencilOp(s.stencilFail, s.stencilDepthFail, s.stencilPass);
}

void forgetPipelineState() { applied.valid = false; }

void syncPipelineState() {
    const ServerState& s = fixedLayer.state;
    bool force = !applied.valid;
    Applied& a = applied;
    syncFragmentState(s, force);
    syncStencil(s, force);
    setCap(GL_CULL_FACE, s.cullFace, &a.cullFace, force);
    if (changed(&a.cullMode, s.cullMode, force)) glCullFace(s.cullMode);
    if (changed(&a.frontFace, s.frontFace, force)) glFrontFace(s.frontFace);
    setCap(GL_SCISSOR_TEST, s.scissorTest, &a.scissorTest, force);
    if (changed(&a.viewport, s.viewport, force)) glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    a.valid = true;
}
