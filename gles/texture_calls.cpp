// Texture objects and units: names, binding and uploads go to ES at once (ES's active unit is
// always the layer's); enables, environments and generation live in the record for the shaders.
#include "gles/fixed_state.h"
#include "gles/gl1.h"
#include "gles/matrix.h"   // transformPlane
#include "gles/mipmaps.h"  // nextMipmapLevel

#include <cstddef>  // size_t
#include <vector>

static bool unitOf(GLenum unit, int* index) {
    int i = (int)unit - (int)GL_TEXTURE0_ARB;
    if (i < 0 || i >= LAYER_UNITS) {
        layerError(GL_INVALID_ENUM);
        return false;
    }
    *index = i;
    return true;
}

void gl1ActiveTexture(GLenum unit) {
    int i = 0;
    if (!unitOf(unit, &i)) return;
    startLayer();
    fixedLayer.state.activeUnit = i;
    glActiveTexture(GL_TEXTURE0 + i);
}

void gl1ClientActiveTexture(GLenum unit) {
    int i = 0;
    if (unitOf(unit, &i)) fixedLayer.client.clientActiveUnit = i;
}

void gl1GenTextures(GLsizei n, GLuint* names) {
    startLayer();
    glGenTextures(n, names);
    for (GLsizei i = 0; i < n; i++) fixedLayer.textureParams[names[i]] = TextureParams{};
}

void gl1DeleteTextures(GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; i < n; i++) fixedLayer.textureParams.erase(names[i]);
    glDeleteTextures(n, names);
}

void gl1BindTexture(GLenum target, GLuint name) {
    if (target != GL_TEXTURE_2D) return layerError(GL_INVALID_ENUM);
    startLayer();
    fixedLayer.state.units[fixedLayer.state.activeUnit].bound = name;
    glBindTexture(GL_TEXTURE_2D, name);
}

// GL_CLAMP with the border colour never set blends edge texels with transparent black where a
// linear filter reaches past the edge; ES has only the edge texel (GL_CLAMP_TO_EDGE).
static GLint esWrap(GLint wrap) { return wrap == GL_CLAMP ? GL_CLAMP_TO_EDGE : wrap; }

void gl1TexParameteri(GLenum target, GLenum name, GLint value) {
    if (target != GL_TEXTURE_2D) return layerError(GL_INVALID_ENUM);
    TextureParams& p = fixedLayer.textureParams[fixedLayer.state.units[fixedLayer.state.activeUnit].bound];
    if (name == GL_TEXTURE_MIN_FILTER) p.minFilter = value;
    else if (name == GL_TEXTURE_MAG_FILTER) p.magFilter = value;
    else if (name == GL_TEXTURE_WRAP_S) p.wrapS = value;
    else if (name == GL_TEXTURE_WRAP_T) p.wrapT = value;
    else return layerError(GL_INVALID_ENUM);
    bool wrap = name == GL_TEXTURE_WRAP_S || name == GL_TEXTURE_WRAP_T;
    glTexParameteri(GL_TEXTURE_2D, name, wrap ? esWrap(value) : value);
}

void restoreTextureParams(GLuint name, const TextureParams& p) {
    fixedLayer.textureParams[name] = p;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, p.minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, p.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, esWrap(p.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, esWrap(p.wrapT));
}

// ES takes a sized format only with its own layout: RGB8 reads RGB texels (the show's RGB8
// textures are uploaded as zeros, which are no fewer in RGBA).
void gl1TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                   GLenum format, GLenum type, const GLvoid* pixels) {
    if (target != GL_TEXTURE_2D || border != 0) return layerError(GL_INVALID_VALUE);
    startLayer();
    if (internalFormat == GL_RGB8 || internalFormat == GL_RGB) {
        internalFormat = GL_RGB8;
        format = GL_RGB;
    } else if (internalFormat == GL_RGBA || internalFormat == 4) {
        internalFormat = GL_RGBA8;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, level, internalFormat, width, height, 0, format, type, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void gl1CopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                          GLsizei width, GLsizei height) {
    if (target != GL_TEXTURE_2D) return layerError(GL_INVALID_ENUM);
    glCopyTexSubImage2D(GL_TEXTURE_2D, level, xoffset, yoffset, x, y, width, height);
}

// Power-of-two RGBA bytes, every level down to 1 x 1 as GLU filters them.
GLint gl1uBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                         GLenum type, const void* pixels) {
    if (target != GL_TEXTURE_2D || format != GL_RGBA || type != GL_UNSIGNED_BYTE) return GL_INVALID_ENUM;
    std::vector<unsigned char> level((const unsigned char*)pixels,
                                     (const unsigned char*)pixels + (size_t)width * height * 4);
    std::vector<unsigned char> next;
    gl1TexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, level.data());
    for (int n = 1; width > 1 || height > 1; n++) {
        int w = width > 1 ? width / 2 : 1, h = height > 1 ? height / 2 : 1;
        next.resize((size_t)w * h * 4);
        nextMipmapLevel(level.data(), width, height, next.data());
        level.swap(next);
        width = w;
        height = h;
        gl1TexImage2D(GL_TEXTURE_2D, n, internalFormat, width, height, 0, format, type, level.data());
    }
    return 0;
}

void gl1TexEnvi(GLenum target, GLenum name, GLint value) {
    if (target != GL_TEXTURE_ENV) return layerError(GL_INVALID_ENUM);
    TextureUnitState& unit = fixedLayer.state.units[fixedLayer.state.activeUnit];
    CombineState& c = unit.combine;
    GLenum v = (GLenum)value;
    if (name == GL_TEXTURE_ENV_MODE) unit.envMode = v;
    else if (name == GL_COMBINE_RGB_ARB) c.rgbFunction = v;
    else if (name == GL_COMBINE_ALPHA_ARB) c.alphaFunction = v;
    else if (name >= GL_SOURCE0_RGB_ARB && name <= GL_SOURCE2_RGB_ARB) c.rgbSource[name - GL_SOURCE0_RGB_ARB] = v;
    else if (name >= GL_SOURCE0_ALPHA_ARB && name <= GL_SOURCE2_ALPHA_ARB)
        c.alphaSource[name - GL_SOURCE0_ALPHA_ARB] = v;
    else if (name >= GL_OPERAND0_RGB_ARB && name <= GL_OPERAND2_RGB_ARB)
        c.rgbOperand[name - GL_OPERAND0_RGB_ARB] = v;
    else if (name >= GL_OPERAND0_ALPHA_ARB && name <= GL_OPERAND2_ALPHA_ARB)
        c.alphaOperand[name - GL_OPERAND0_ALPHA_ARB] = v;
    else layerError(GL_INVALID_ENUM);
}

void gl1TexEnvfv(GLenum target, GLenum name, const GLfloat* values) {
    if (target != GL_TEXTURE_ENV) return layerError(GL_INVALID_ENUM);
    if (name != GL_TEXTURE_ENV_COLOR) return gl1TexEnvi(target, name, (GLint)values[0]);
    float* colour = fixedLayer.state.units[fixedLayer.state.activeUnit].envColour;
    for (int i = 0; i < 4; i++) colour[i] = values[i] < 0 ? 0 : values[i] > 1 ? 1 : values[i];
}

static bool coordOf(GLenum coord, int* index) {
    if (coord < GL_S || coord > GL_Q) {
        layerError(GL_INVALID_ENUM);
        return false;
    }
    *index = (int)(coord - GL_S);
    return true;
}

void gl1TexGeni(GLenum coord, GLenum name, GLint value) {
    int i = 0;
    if (!coordOf(coord, &i)) return;
    if (name != GL_TEXTURE_GEN_MODE) return layerError(GL_INVALID_ENUM);
    fixedLayer.state.units[fixedLayer.state.activeUnit].gen[i].mode = (GLenum)value;
}

// An eye plane is kept as GL keeps it: times the inverse of the modelview at the time it is set.
void gl1TexGenfv(GLenum coord, GLenum name, const GLfloat* values) {
    int i = 0;
    if (!coordOf(coord, &i)) return;
    TexGenState& gen = fixedLayer.state.units[fixedLayer.state.activeUnit].gen[i];
    if (name == GL_OBJECT_PLANE) {
        for (int k = 0; k < 4; k++) gen.objectPlane[k] = values[k];
    } else if (name == GL_EYE_PLANE) {
        transformPlane(gen.eyePlane, values, topOf(fixedLayer.modelview));
    } else {
        layerError(GL_INVALID_ENUM);
    }
}
