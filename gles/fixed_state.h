// The fixed-function layer's state: GL 1.x's server state as the show sets it (what glPushAttrib
// saves), the client arrays (what glPushClientAttrib saves), the matrix stacks, and the ES 3
// objects the layer draws with. One record, fixedLayer; a context starts from FixedLayer{}.
#pragma once
#include <GLES3/gl3.h>

#include <map>
#include <vector>

#include "gles/gl1_enums.h"

constexpr int LAYER_UNITS = 4;  // texture units, as the show needs them
constexpr int MODELVIEW_DEPTH = 32;
constexpr int OTHER_DEPTH = 4;  // projection and texture stacks

struct CombineState {
    GLenum rgbFunction = GL_MODULATE, alphaFunction = GL_MODULATE;
    GLenum rgbSource[3] = {GL_TEXTURE, GL_PREVIOUS_ARB, GL_CONSTANT_ARB};
    GLenum alphaSource[3] = {GL_TEXTURE, GL_PREVIOUS_ARB, GL_CONSTANT_ARB};
    GLenum rgbOperand[3] = {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA};
    GLenum alphaOperand[3] = {GL_SRC_ALPHA, GL_SRC_ALPHA, GL_SRC_ALPHA};
};

// Texture generation of one coordinate (s, t, r or q).
struct TexGenState {
    bool enabled = false;
    GLenum mode = GL_EYE_LINEAR;
    float objectPlane[4] = {0, 0, 0, 0};
    float eyePlane[4] = {0, 0, 0, 0};  // in eye space, as stored at glTexGenfv
};

struct TextureUnitState {
    bool texture2D = false;
    bool texture1D = false;  // never drawn with; kept so a query answers as GL would
    GLuint bound = 0;
    GLenum envMode = GL_MODULATE;
    CombineState combine;
    float envColour[4] = {0, 0, 0, 0};
    TexGenState gen[4];
};

// A texture object's sampling, kept so GL_TEXTURE_BIT can bring it back.
struct TextureParams {
    GLint minFilter = GL_NEAREST_MIPMAP_LINEAR, magFilter = GL_LINEAR;
    GLint wrapS = GL_REPEAT, wrapT = GL_REPEAT;
};

struct ServerState {
    // current
    float colour[4] = {1, 1, 1, 1};
    float normal[3] = {0, 0, 1};
    float texCoord[LAYER_UNITS][4] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    // polygon
    bool cullFace = false;
    GLenum cullMode = GL_BACK, frontFace = GL_CCW;
    // lighting
    GLenum shadeModel = GL_SMOOTH;
    bool lighting = false;
    bool colourMaterial = false;
    // fog
    bool fog = false;
    GLenum fogMode = GL_EXP;
    float fogDensity = 1, fogStart = 0, fogEnd = 1;
    float fogColour[4] = {0, 0, 0, 0};
    // depth buffer
    bool depthTest = false;
    GLenum depthFunc = GL_LESS;
    bool depthMask = true;
    double clearDepth = 1;
    // stencil buffer
    bool stencilTest = false;
    GLenum stencilFunc = GL_ALWAYS;
    GLint stencilRef = 0;
    GLuint stencilMask = 0xFFFFFFFFu;
    GLenum stencilFail = GL_KEEP, stencilDepthFail = GL_KEEP, stencilPass = GL_KEEP;
    // viewport
    GLint viewport[4] = {0, 0, 0, 0};
    // transform
    GLenum matrixMode = GL_MODELVIEW;
    bool normalize = false;
    // colour buffer
    bool alphaTest = false;
    GLenum alphaFunc = GL_ALWAYS;
    float alphaRef = 0;
    bool blend = false;
    GLenum blendSource = GL_ONE, blendDestination = GL_ZERO;
    bool dither = true;
    bool colourMask[4] = {true, true, true, true};
    float clearColour[4] = {0, 0, 0, 0};
    // enables with no effect on the layer's drawing, kept for queries
    bool scissorTest = false;
    bool multisample = true;
    // texture
    int activeUnit = 0;
    TextureUnitState units[LAYER_UNITS];
};

struct ClientArray {
    bool enabled = false;
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLsizei stride = 0;
    const void* pointer = nullptr;
};

struct ClientState {
    ClientArray vertex, normal, colour;
    ClientArray texCoord[LAYER_UNITS];
    int clientActiveUnit = 0;
};

struct MatrixStack {
    std::vector<float> matrices = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // 16 floats each, the top last
    int limit = OTHER_DEPTH;
};

// A display list: the one draw it recorded, its vertices in buffers of their own.
struct RecordedDraw {
    GLuint vertexArray = 0, buffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    bool present[3 + LAYER_UNITS] = {};  // which attribute slots the list holds
};

struct SavedAttributes {
    GLbitfield mask;
    ServerState state;
    TextureParams params[LAYER_UNITS];  // of each unit's bound texture
};

struct FixedLayer {
    bool started = false;
    ServerState state;
    ClientState client;
    MatrixStack modelview = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, MODELVIEW_DEPTH};
    MatrixStack projection;
    MatrixStack texture[LAYER_UNITS];
    std::vector<SavedAttributes> attributeStack;
    std::vector<ClientState> clientStack;
    std::map<GLuint, TextureParams> textureParams;
    std::map<GLuint, RecordedDraw> lists;
    GLuint nextList = 1;
    GLuint recording = 0;  // the list being recorded, 0 when none
    // immediate mode
    GLenum primitive = 0;
    bool inBegin = false;
    // ES 3 objects
    GLuint streamArray = 0, streamBuffer = 0, streamIndexBuffer = 0;
    GLenum error = GL_NO_ERROR;  // the layer's own first error since the last query
};

extern FixedLayer fixedLayer;

// A context's layer as GL starts it (the texture generation planes included).
FixedLayer freshLayer();

// The layer's ES objects and defaults, made on the first call that needs the context.
void startLayer();
// The ES 3 pipeline state (blend, depth, cull, masks, viewport, stencil) made equal to the record.
void syncPipelineState();
void forgetPipelineState();  // a new context: the next sync sends everything
// Notes a GL error as GL would (the first one sticks until gl1GetError reads it).
void layerError(GLenum error);
void restoreTextureParams(GLuint name, const TextureParams& params);  // of the texture bound
float* currentMatrix();

template <typename T>
void setFour(T* to, T a, T b, T c, T d) {
    to[0] = a;
    to[1] = b;
    to[2] = c;
    to[3] = d;
}  // the top of the stack glMatrixMode selects
const float* topOf(const MatrixStack& stack);
