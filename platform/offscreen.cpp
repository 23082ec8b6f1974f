// The offscreen frame on framebuffer objects: the core 3.0 / ARB entry points where the context has
// them, else the EXT ones (same signatures and enum values), fetched through the window system.
#include "platform/offscreen.h"

#include <GL/gl.h>
#include <cstdio>   // snprintf
#include <cstdlib>  // atoi
#include <cstring>  // memcpy
#include <vector>

#include "platform/gl_window.h"  // hasGlExtension, glEntryPoint, currentFrame

// Generating and deleting share this type: the real signatures differ only in the const on names.
typedef void (*PFN_GenNames)(GLsizei n, GLuint* names);
typedef void (*PFN_BindName)(GLenum target, GLuint name);
typedef void (*PFN_RenderbufferStorage)(GLenum target, GLenum format, GLsizei width, GLsizei height);
typedef void (*PFN_RenderbufferStorageMultisample)(GLenum target, GLsizei samples, GLenum format,
                                                   GLsizei width, GLsizei height);
typedef void (*PFN_FramebufferRenderbuffer)(GLenum target, GLenum attachment, GLenum rbTarget,
                                            GLuint renderbuffer);
typedef GLenum (*PFN_CheckFramebufferStatus)(GLenum target);
typedef void (*PFN_BlitFramebuffer)(GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0,
                                    GLint dx1, GLint dy1, GLbitfield mask, GLenum filter);

static const GLenum FRAMEBUFFER = 0x8D40;
static const GLenum READ_FRAMEBUFFER = 0x8CA8;
static const GLenum DRAW_FRAMEBUFFER = 0x8CA9;
static const GLenum RENDERBUFFER = 0x8D41;
static const GLenum COLOR_ATTACHMENT0 = 0x8CE0;
static const GLenum DEPTH_ATTACHMENT = 0x8D00;
static const GLenum FRAMEBUFFER_COMPLETE = 0x8CD5;
static const GLenum DEPTH_COMPONENT16 = 0x81A5;
static const GLenum DEPTH_COMPONENT24 = 0x81A6;

// Filled by fetchEntryPoints, which has to succeed before anything else here calls through it. The
// multisample storage and blit pointers are checked only when multisampling was asked for, so
// other paths must not use them.
static struct {
    PFN_GenNames genFramebuffers, deleteFramebuffers, genRenderbuffers, deleteRenderbuffers;
    PFN_BindName bindFramebuffer, bindRenderbuffer;
    PFN_RenderbufferStorage renderbufferStorage;
    PFN_RenderbufferStorageMultisample renderbufferStorageMultisample;
    PFN_FramebufferRenderbuffer framebufferRenderbuffer;
    PFN_CheckFramebufferStatus checkFramebufferStatus;
    PFN_BlitFramebuffer blitFramebuffer;
} fbo;

// The frame: the drawn one (multisampled or not) and, with multisampling, its resolved copy.
static GLuint drawFrame = 0, resolveFrame = 0;
// Zero means "not made"; resolveFrame and resolveColour stay zero without multisampling.
static GLuint colourBuffer = 0, depthBuffer = 0, resolveColour = 0;
// frameSamples is 0 for a single-sample frame, never 1, so it doubles as the test for whether a
// resolve is needed.
static int frameWidth = 0, frameHeight = 0, frameSamples = 0;
static int active = 0;
static char errorText[200] = "";

// Joins name and suffix: "glGenFramebuffers" with "EXT" looks up glGenFramebuffersEXT. The longest
// name used here, glRenderbufferStorageMultisampleEXT, has 35 characters, well inside the 64.
static void* entry(const char* name, const char* suffix) {
    char full[64];
    snprintf(full, sizeof full, "%s%s", name, suffix);
    return glEntryPoint(full);
}

// GLX hands out a pointer for any name, so the extension strings decide which set exists.
static int fetchEntryPoints(int multisample) {
    const char* extensions = (const char*)glGetString(GL_EXTENSIONS);
    const char* version = (const char*)glGetString(GL_VERSION);
    int es = version && strncmp(version, "OpenGL ES ", 10) == 0;
    int core = (version && atoi(es ? version + 10 : version) >= 3) ||
               hasGlExtension(extensions, "GL_ARB_framebuffer_object");
    int ext = hasGlExtension(extensions, "GL_EXT_framebuffer_object") &&
              (!multisample || (hasGlExtension(extensions, "GL_EXT_framebuffer_blit") &&
                                hasGlExtension(extensions, "GL_EXT_framebuffer_multisample")));
    if (!core && !ext) return 0;
    const char* s = core ? "" : "EXT";
    fbo.genFramebuffers = (PFN_GenNames)entry("glGenFramebuffers", s);
    fbo.deleteFramebuffers = (PFN_GenNames)entry("glDeleteFramebuffers", s);
    fbo.genRenderbuffers = (PFN_GenNames)entry("glGenRenderbuffers", s);
    fbo.deleteRenderbuffers = (PFN_GenNames)entry("glDeleteRenderbuffers", s);
    fbo.bindFramebuffer = (PFN_BindName)entry("glBindFramebuffer", s);
    fbo.bindRenderbuffer = (PFN_BindName)entry("glBindRenderbuffer", s);
    fbo.renderbufferStorage = (PFN_RenderbufferStorage)entry("glRenderbufferStorage", s);
    fbo.renderbufferStorageMultisample =
        (PFN_RenderbufferStorageMultisample)entry("glRenderbufferStorageMultisample", s);
    fbo.framebufferRenderbuffer = (PFN_FramebufferRenderbuffer)entry("glFramebufferRenderbuffer", s);
    fbo.checkFramebufferStatus = (PFN_CheckFramebufferStatus)entry("glCheckFramebufferStatus", s);
    fbo.blitFramebuffer = (PFN_BlitFramebuffer)entry("glBlitFramebuffer", s);
    return fbo.genFramebuffers && fbo.deleteFramebuffers && fbo.bindFramebuffer && fbo.genRenderbuffers &&
           fbo.deleteRenderbuffers && fbo.bindRenderbuffer &&
           fbo.renderbufferStorage && fbo.framebufferRenderbuffer && fbo.checkFramebufferStatus &&
           (!multisample || (fbo.renderbufferStorageMultisample && fbo.blitFramebuffer));
}

// Takes its size from frameWidth and frameHeight, so those must be set first. It does not check
// for failure: a refused size or sample count surfaces in offscreenCreate's glGetError.
static GLuint makeRenderbuffer(GLenum format, int samples) {
    GLuint name = 0;
    fbo.genRenderbuffers(1, &name);
    fbo.bindRenderbuffer(RENDERBUFFER, name);
    if (samples > 1)
        fbo.renderbufferStorageMultisample(RENDERBUFFER, samples, format, frameWidth, frameHeight);
    else
        fbo.renderbufferStorage(RENDERBUFFER, format, frameWidth, frameHeight);
    fbo.bindRenderbuffer(RENDERBUFFER, 0);
    return name;
}

// A framebuffer with the given colour (and optional depth) renderbuffer; 1 when complete.
static int makeFramebuffer(GLuint* frame, GLuint colour, GLuint depth) {
    // The name is stored in *frame before the completeness check, so offscreenDestroy can delete a
    // frame that failed. The new frame stays bound on return.
    fbo.genFramebuffers(1, frame);
    fbo.bindFramebuffer(FRAMEBUFFER, *frame);
    fbo.framebufferRenderbuffer(FRAMEBUFFER, COLOR_ATTACHMENT0, RENDERBUFFER, colour);
    if (depth) fbo.framebufferRenderbuffer(FRAMEBUFFER, DEPTH_ATTACHMENT, RENDERBUFFER, depth);
    GLenum status = fbo.checkFramebufferStatus(FRAMEBUFFER);
    if (status == FRAMEBUFFER_COMPLETE) return 1;
    snprintf(errorText, sizeof errorText, "framebuffer incomplete (status 0x%04X)", status);
    return 0;
}

// ES 3 has only the list form of glDrawBuffer.
static void drawInto(GLenum buffer) {
#if TVL02_GL_ES3
    typedef void (*PFN_DrawBuffers)(GLsizei n, const GLenum* buffers);
    static PFN_DrawBuffers drawBuffers = (PFN_DrawBuffers)glEntryPoint("glDrawBuffers");
    drawBuffers(1, &buffer);
#else
    glDrawBuffer(buffer);
#endif
}

static void bindForDrawing() {
    fbo.bindFramebuffer(FRAMEBUFFER, drawFrame);  // draw and read
    drawInto(COLOR_ATTACHMENT0);
    glReadBuffer(COLOR_ATTACHMENT0);
}

static void keepFrame() {}  // the capture reads the frame where it was drawn
static void resolveFrameForRead() { offscreenResolveForRead(); }
// While currentFrame points here, presenting does nothing and preparing a read resolves the
// samples.
static const FrameOps offscreenFrame = {keepFrame, resolveFrameForRead};

// Fetches the functions, makes the buffers and frames, then checks for errors, and only on success
// redirects currentFrame. The depthBits parameter hides the global of the same name.
int offscreenCreate(int width, int height, int samples, int depthBits) {
    int multisample = samples > 1;
    if (!fetchEntryPoints(multisample)) {
        snprintf(errorText, sizeof errorText, "no framebuffer objects%s", multisample ? " with multisampling" : "");
        return 0;
    }
    // Drains errors left by earlier GL calls, so the check below reports only those raised while
    // making this frame.
    while (glGetError() != GL_NO_ERROR) {}
    frameWidth = width;
    frameHeight = height;
    frameSamples = multisample ? samples : 0;
    colourBuffer = makeRenderbuffer(GL_RGBA8, frameSamples);
    depthBuffer = makeRenderbuffer(depthBits >= 24 ? DEPTH_COMPONENT24 : DEPTH_COMPONENT16, frameSamples);
    int ok = makeFramebuffer(&drawFrame, colourBuffer, depthBuffer);
    // The resolve frame gets the same colour format and size, as a multisample blit requires, and
    // no depth, since only colour is copied.
    if (ok && multisample) {
        resolveColour = makeRenderbuffer(GL_RGBA8, 0);
        ok = makeFramebuffer(&resolveFrame, resolveColour, 0);
    }
    // A framebuffer can be judged complete although an earlier call raised an error, so both
    // checks count. An incomplete frame keeps its own message.
    GLenum error = glGetError();
    if (ok && error != GL_NO_ERROR) {
        snprintf(errorText, sizeof errorText, "GL error 0x%04X making a %d x %d frame", error, width, height);
        ok = 0;
    }
    active = 1;  // so that a failed frame is taken down again
    if (!ok) {
        offscreenDestroy();
        return 0;
    }
    bindForDrawing();
    currentFrame = &offscreenFrame;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return 1;
}

// Meaningful after offscreenCreate has returned 0; a later success does not clear the text.
const char* offscreenError() { return errorText; }

int offscreenActive() { return active; }

void offscreenResolveForRead() {
    if (!active || !frameSamples) return;
    // A blit copies from the read binding to the draw binding, so the two frames are bound apart
    // for it. Source and target rectangles are equal, so nothing is scaled.
    fbo.bindFramebuffer(READ_FRAMEBUFFER, drawFrame);
    fbo.bindFramebuffer(DRAW_FRAMEBUFFER, resolveFrame);
    fbo.blitFramebuffer(0, 0, frameWidth, frameHeight, 0, 0, frameWidth, frameHeight, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    // Drawing returns to the multisampled frame while reading stays on the resolved copy. That
    // copy does not follow later drawing, hence a fresh resolve before each read.
    fbo.bindFramebuffer(DRAW_FRAMEBUFFER, drawFrame);
    fbo.bindFramebuffer(READ_FRAMEBUFFER, resolveFrame);
    glReadBuffer(COLOR_ATTACHMENT0);
}

// The caller provides the whole buffer: 640 x 480 needs 640 * 4 = 2560 bytes a row and 1,228,800
// in all.
void offscreenReadPixels(unsigned char* rgba) {
    offscreenResolveForRead();
    size_t row = (size_t)frameWidth * 4;
    // Rows must be tightly packed to match the row size above: with an alignment of 8, a width of
    // 3 would pad its 12 bytes to 16. The setting stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL reads bottom-up; the rows are swapped in place, one row of scratch, none per frame.
    static std::vector<unsigned char> swap;
    swap.resize(row);
    // Swaps pairs from the outside in. With 5 rows, 0 swaps with 4 and 1 with 3, and the middle
    // row is already in place.
    for (int y = 0; y < frameHeight / 2; y++) {
        unsigned char* top = rgba + (size_t)y * row;
        unsigned char* bottom = rgba + (size_t)(frameHeight - 1 - y) * row;
        memcpy(swap.data(), top, row);
        memcpy(top, bottom, row);
        memcpy(bottom, swap.data(), row);
    }
}

void offscreenDestroy() {
    if (!active) return;
    fbo.bindFramebuffer(FRAMEBUFFER, 0);
    drawInto(GL_BACK);
    glReadBuffer(GL_BACK);
    GLuint frames[] = {drawFrame, resolveFrame};
    GLuint buffers[] = {colourBuffer, depthBuffer, resolveColour};
    fbo.deleteFramebuffers(2, frames);
    fbo.deleteRenderbuffers(3, buffers);
    drawFrame = resolveFrame = colourBuffer = depthBuffer = resolveColour = 0;
    active = 0;
    currentFrame = &windowFrame;
}
