// The GL 1.x and GLU functions the show calls, as the fixed-function layer implements them on
// OpenGL ES 3.0. The show reaches them through the layer's own <GL/gl.h>, which gives each GL name
// to its gl1 function here, so the drawing code keeps GL's names and meanings.
#pragma once

typedef unsigned int GLenum;
typedef unsigned int GLuint;
typedef int GLint;
typedef int GLsizei;
typedef unsigned int GLbitfield;
typedef unsigned char GLboolean;
typedef unsigned char GLubyte;
typedef signed char GLbyte;
typedef short GLshort;
typedef unsigned short GLushort;
typedef float GLfloat;
typedef float GLclampf;
typedef double GLdouble;
typedef double GLclampd;
typedef void GLvoid;

// Capabilities and their groups of state.
void gl1Enable(GLenum cap);
void gl1Disable(GLenum cap);
GLboolean gl1IsEnabled(GLenum cap);
void gl1PushAttrib(GLbitfield mask);
void gl1PopAttrib();
void gl1PushClientAttrib(GLbitfield mask);
void gl1PopClientAttrib();

// Per-fragment and rasterisation state.
void gl1BlendFunc(GLenum source, GLenum destination);
void gl1AlphaFunc(GLenum func, GLclampf ref);
void gl1DepthFunc(GLenum func);
void gl1DepthMask(GLboolean flag);
void gl1ColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a);
void gl1CullFace(GLenum mode);
void gl1FrontFace(GLenum mode);
void gl1ShadeModel(GLenum mode);
void gl1StencilFunc(GLenum func, GLint ref, GLuint mask);
void gl1StencilOp(GLenum fail, GLenum zfail, GLenum zpass);
void gl1Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
void gl1Hint(GLenum target, GLenum mode);
void gl1Fogi(GLenum name, GLint value);
void gl1Fogf(GLenum name, GLfloat value);
void gl1Fogfv(GLenum name, const GLfloat* values);
void gl1Materialf(GLenum face, GLenum name, GLfloat value);
void gl1Materialfv(GLenum face, GLenum name, const GLfloat* values);

// The frame buffer.
void gl1ClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a);
void gl1ClearDepth(GLclampd depth);
void gl1Clear(GLbitfield mask);
void gl1ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels);
void gl1ReadBuffer(GLenum mode);
void gl1PixelStorei(GLenum name, GLint value);
void gl1Finish();
void gl1Flush();
GLenum gl1GetError();
const GLubyte* gl1GetString(GLenum name);
void gl1GetIntegerv(GLenum name, GLint* values);
void gl1GetFloatv(GLenum name, GLfloat* values);

// The matrix stacks.
void gl1MatrixMode(GLenum mode);
void gl1LoadIdentity();
void gl1LoadMatrixf(const GLfloat* m);
void gl1MultMatrixf(const GLfloat* m);
void gl1PushMatrix();
void gl1PopMatrix();
void gl1Rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void gl1Scalef(GLfloat x, GLfloat y, GLfloat z);
void gl1Translatef(GLfloat x, GLfloat y, GLfloat z);
void gl1Ortho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar);
void gl1uPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);
void gl1uLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
                GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ);
void gl1uOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top);

// Textures, their units and environments.
void gl1ActiveTexture(GLenum unit);
void gl1ClientActiveTexture(GLenum unit);
void gl1GenTextures(GLsizei n, GLuint* names);
void gl1DeleteTextures(GLsizei n, const GLuint* names);
void gl1BindTexture(GLenum target, GLuint name);
void gl1TexParameteri(GLenum target, GLenum name, GLint value);
void gl1TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                   GLint border, GLenum format, GLenum type, const GLvoid* pixels);
void gl1CopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                          GLsizei width, GLsizei height);
GLint gl1uBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                         GLenum type, const void* pixels);
void gl1TexEnvi(GLenum target, GLenum name, GLint value);
void gl1TexEnvfv(GLenum target, GLenum name, const GLfloat* values);
void gl1TexGeni(GLenum coord, GLenum name, GLint value);
void gl1TexGenfv(GLenum coord, GLenum name, const GLfloat* values);

// Immediate mode.
void gl1Begin(GLenum mode);
void gl1End();
void gl1Vertex2f(GLfloat x, GLfloat y);
void gl1Vertex3f(GLfloat x, GLfloat y, GLfloat z);
void gl1Vertex2fv(const GLfloat* xy);
void gl1Vertex3fv(const GLfloat* xyz);
void gl1Color3f(GLfloat r, GLfloat g, GLfloat b);
void gl1Color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void gl1Color4fv(const GLfloat* rgba);
void gl1Color3fv(const GLfloat* rgb);
void gl1Normal3f(GLfloat x, GLfloat y, GLfloat z);
void gl1TexCoord2f(GLfloat s, GLfloat t);
void gl1TexCoord2fv(const GLfloat* st);
void gl1MultiTexCoord2f(GLenum unit, GLfloat s, GLfloat t);

// Client arrays and display lists.
void gl1EnableClientState(GLenum array);
void gl1DisableClientState(GLenum array);
void gl1VertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
void gl1NormalPointer(GLenum type, GLsizei stride, const GLvoid* pointer);
void gl1ColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
void gl1TexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
void gl1DrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices);
GLuint gl1GenLists(GLsizei range);
void gl1NewList(GLuint list, GLenum mode);
void gl1EndList();
void gl1CallList(GLuint list);

// What the layer reports of itself: programs compiled so far (each is compiled once, when first
// needed or from the list of those the show is known to use), and the key of the index-th of
// them in the order they were compiled (null past the last).
int gl1ProgramsCompiled();
const char* gl1ProgramKey(int index);
