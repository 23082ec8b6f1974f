// The window's state beside the platform contract: the display globals and the GL entry points
// the show fetches.
#pragma once
#include <GL/gl.h>

#include "platform/platform.h"  // the window operations, WindowHandler

extern int screenWidth, screenHeight;
extern int depthBits;
extern int npotTextures;
extern int recreatingWindow;  // set while a window is replaced: its destruction must not quit

// The multitexture entry points, fetched by name once the context exists. GL's own header
// declares functions of the same names, so the fetched pointers live under their own names and
// the show calls them through these macros, as glActiveTextureARB(...) and so on.
typedef void (*PFN_ActiveTexture)(GLenum texture);
typedef void (*PFN_MultiTexCoord2f)(GLenum target, GLfloat s, GLfloat t);
extern PFN_ActiveTexture fetchedActiveTexture;
extern PFN_ActiveTexture fetchedClientActiveTexture;
extern PFN_MultiTexCoord2f fetchedMultiTexCoord2f;
#define glActiveTextureARB fetchedActiveTexture
#define glClientActiveTextureARB fetchedClientActiveTexture
#define glMultiTexCoord2fARB fetchedMultiTexCoord2f

extern WindowHandler windowHandler;

int hasGlExtension(const char* extensions, const char* name);  // an exact token of the list

// Between the shared checks and the window system:
extern int windowIsFullscreen;  // the window was made fullscreen (the multisample window follows it)
