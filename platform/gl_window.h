// The window and its GL context, the display mode, and the GL entry points the show fetches.
#pragma once
#include <GL/gl.h>

extern int screenWidth, screenHeight;
extern int depthBits;
extern int rtWidth, rtHeight;
extern int npotTextures;

typedef void (*PFN_ActiveTexture)(GLenum texture);
typedef void (*PFN_MultiTexCoord2f)(GLenum target, GLfloat s, GLfloat t);
extern PFN_ActiveTexture glActiveTextureARB;
extern PFN_ActiveTexture glClientActiveTextureARB;
extern PFN_MultiTexCoord2f glMultiTexCoord2fARB;

typedef int (*WindowHandler)(int message, int key);

// Returns a non-null handle on success; the GL context is current afterwards.
void* createGlWindow(int fullscreenFlag, int depth, const char* title, int x, int y,
                     WindowHandler handler);
void checkGlExtensions();
int createMultisampleWindow(int fullscreenFlag, int depth, const char* title, int x, int y,
                            WindowHandler handler);
void checkFramebuffer();
void swapBuffers();
void restoreDisplay();
void computeRenderTargetSize();

int hasGlExtension(const char* extensions, const char* name);  // exact token match
