// What every window system shares: the screen globals and the extension checks. The window, its
// context and its frame live with the window system.
#include <cstdlib>  // atoi
#include <cstring>

#include "platform/errors.h"        // fatalError, fatalErrorf, warningBox
#include "platform/gl_window.h"

int recreatingWindow = 0;
WindowRequest windowRequest = {0, 0, 0, 16, nullptr, 0, 0, nullptr};
WindowHandler windowHandler = nullptr;

PFN_ActiveTexture fetchedActiveTexture = nullptr;
PFN_ActiveTexture fetchedClientActiveTexture = nullptr;
PFN_MultiTexCoord2f fetchedMultiTexCoord2f = nullptr;

int hasGlExtension(const char* extensions, const char* name) {
    if (!extensions || !*extensions) return 0;
    size_t length = strlen(name);
    const char* token = extensions;
    while (*token) {
        const char* end = strchr(token, ' ');
        size_t tokenLength = end ? (size_t)(end - token) : strlen(token);
        if (tokenLength == length && memcmp(token, name, length) == 0) return 1;
        if (!end) break;
        token = end + 1;
    }
    return 0;
}

#if !TVL02_GL_ES3
static void fetchMultitexture() {
    glMultiTexCoord2fARB = (PFN_MultiTexCoord2f)glEntryPoint("glMultiTexCoord2fARB");
    glActiveTextureARB = (PFN_ActiveTexture)glEntryPoint("glActiveTextureARB");
    glClientActiveTextureARB = (PFN_ActiveTexture)glEntryPoint("glClientActiveTextureARB");
    if (!glMultiTexCoord2fARB || !glActiveTextureARB || !glClientActiveTextureARB)
        fatalError("wglGetProcAddress error on multitexture!");
}
#endif

#if TVL02_GL_ES3
// The fixed-function layer gives the four units and the combiners itself: ES 3.0 is all it needs.
void checkGlExtensions(DisplayFacts* facts) {
    const char* version = (const char*)glGetString(GL_VERSION);
    if (!version || strncmp(version, "OpenGL ES ", 10) != 0 || atoi(version + 10) < 3)
        fatalErrorf("Your display adapter does not support OpenGL ES 3.0 (it offers %s)", version ? version : "none");
    if (facts->antialias == 1 && !createMultisampleWindow(facts)) fatalError("Multisample init failed!");
    facts->npotTextures = 0;
}
#else
void checkGlExtensions(DisplayFacts* facts) {
    const char* extensions = (const char*)glGetString(GL_EXTENSIONS);
    if (!hasGlExtension(extensions, "GL_ARB_multitexture"))
        fatalError("Your display adapter does not support the required extension GL_ARB_multitexture!");
    if (!hasGlExtension(extensions, "GL_ARB_texture_env_combine"))
        fatalError("Your display adapter does not support the required extension  GL_ARB_texture_env_combine!");
    GLint units = 0;
    glGetIntegerv(0x84E2 /* GL_MAX_TEXTURE_UNITS_ARB */, &units);
    if (units < 4)
        fatalErrorf("Your display adapter has only %i multitexturing units, and %i is needed", units, 4);
    fetchMultitexture();
    if (facts->antialias == 1 && !hasGlExtension(extensions, "GL_ARB_multisample")) {
        facts->antialias = 0;
        warningBox("Your display adapter does not support GL_ARB_multisample, FSAA is disabled");
    }
    if (facts->antialias == 1 && !fetchMultisampleChooser()) {
        facts->antialias = 0;
        warningBox("Error fetching address for wglChoosePixelFormatARB");
    }
    if (facts->antialias == 1 && !createMultisampleWindow(facts)) fatalError("Multisample init failed!");
    facts->npotTextures = 0;
}
#endif

// Asks the current context what it really got, as the requested alpha bits are not guaranteed.
void checkFramebuffer() {
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    if (alphaBits == 0) fatalError("Failed to initialize 32bpp mode (framebuffer alpha channel is required)");
}
