// The window and its GL context, the display mode, and the GL entry points the show fetches.
#pragma once
#include <GL/gl.h>

struct WindowMessage;

extern int screenWidth, screenHeight;
extern int depthBits;
extern int rtWidth, rtHeight;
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

typedef int (*WindowHandler)(const WindowMessage* message);
extern WindowHandler windowHandler;

// Non-null on success; the GL context is current afterwards and the sizes hold the mode's.
void* createGlWindow(int fullscreenFlag, int depth, const char* title, int x, int y,
                     WindowHandler handler);
void checkGlExtensions();
// A hidden window with the same context, for the capture tool and the tests: no display mode
// is read or switched; screenWidth and screenHeight become the given size.
void* createHiddenGlWindow(int width, int height, int samples);
int createMultisampleWindow(int fullscreenFlag, int depth, const char* title, int x, int y,
                            WindowHandler handler);
void checkFramebuffer();
void swapBuffers();
void restoreDisplay();

int hasGlExtension(const char* extensions, const char* name);  // an exact token of the list

// Between the shared checks and the window system:
extern int windowIsFullscreen;  // the window was made fullscreen (the multisample window follows it)
void* glProcAddress(const char* name);  // a GL entry point by name, null when absent
int fetchMultisampleChooser();  // 1 when the way to choose a multisample format is there
