// The GL entry points the show fetches once the context exists: the multitexture functions. GL's
// own header declares functions of the same names, so the fetched pointers live under their own
// names and the show calls them through these macros, as glActiveTextureARB(...) and so on.
#pragma once
#include <GL/gl.h>

typedef void (*PFN_ActiveTexture)(GLenum texture);
typedef void (*PFN_MultiTexCoord2f)(GLenum target, GLfloat s, GLfloat t);
extern PFN_ActiveTexture fetchedActiveTexture;
extern PFN_ActiveTexture fetchedClientActiveTexture;
extern PFN_MultiTexCoord2f fetchedMultiTexCoord2f;
#ifndef glActiveTextureARB  // the ES 3 build's GL header names the layer's own
#define glActiveTextureARB fetchedActiveTexture
#define glClientActiveTextureARB fetchedClientActiveTexture
#define glMultiTexCoord2fARB fetchedMultiTexCoord2f
#endif
