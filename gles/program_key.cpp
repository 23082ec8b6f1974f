// The program key of the current state, with everything a draw cannot see cleared, so that state
// which draws the same picture gives the same key.
#include "gles/program_key.h"

#include <cstdio>   // snprintf
#include <cstring>  // memset

#include "gles/fixed_state.h"

int argumentCount(uint8_t function) {
    if (function == FN_REPLACE) return 1;
    if (function == FN_INTERPOLATE) return 3;
    return 2;
}

static uint8_t functionCode(GLenum f) {
    switch (f) {
        case GL_REPLACE: return FN_REPLACE;
        case GL_MODULATE: return FN_MODULATE;
        case GL_ADD: return FN_ADD;
        case GL_ADD_SIGNED_ARB: return FN_ADD_SIGNED;
        case GL_INTERPOLATE_ARB: return FN_INTERPOLATE;
        case GL_SUBTRACT_ARB: return FN_SUBTRACT;
        default: return FN_MODULATE;
    }
}

static uint8_t sourceCode(GLenum s) {
    switch (s) {
        case GL_TEXTURE: return SRC_TEXTURE;
        case GL_PREVIOUS_ARB: return SRC_PREVIOUS;
        case GL_PRIMARY_COLOR_ARB: return SRC_PRIMARY;
        default: return SRC_CONSTANT;
    }
}

static uint8_t operandCode(GLenum o) {
    switch (o) {
        case GL_SRC_COLOR: return OP_COLOUR;
        case GL_ONE_MINUS_SRC_COLOR: return OP_ONE_MINUS_COLOUR;
        case GL_SRC_ALPHA: return OP_ALPHA;
        default: return OP_ONE_MINUS_ALPHA;
    }
}

static uint8_t modeCode(GLenum mode) {
    switch (mode) {
        case GL_REPLACE: return UNIT_REPLACE;
        case GL_ADD: return UNIT_ADD;
        case GL_DECAL: return UNIT_DECAL;
        case GL_COMBINE_ARB: return UNIT_COMBINE;
        default: return UNIT_MODULATE;
    }
}

static uint8_t genCode(const TexGenState& gen) {
    if (!gen.enabled) return GEN_NONE;
    if (gen.mode == GL_OBJECT_LINEAR) return GEN_OBJECT;
    if (gen.mode == GL_SPHERE_MAP) return GEN_SPHERE;
    return GEN_EYE;
}

// GL_CLAMP on a linearly filtered texture without mipmaps: past the edge texel's centre the
// filter blends in the border (transparent black), which the shader does itself. With mipmaps
// GL_CLAMP is drawn as GL_CLAMP_TO_EDGE.
static uint8_t borderCode(GLuint texture) {
    auto found = fixedLayer.textureParams.find(texture);
    if (found == fixedLayer.textureParams.end()) return 0;
    const TextureParams& p = found->second;
    if (p.minFilter != GL_LINEAR || p.magFilter != GL_LINEAR) return 0;
    return (uint8_t)((p.wrapS == GL_CLAMP ? 1 : 0) | (p.wrapT == GL_CLAMP ? 2 : 0));
}

static void combineKey(const CombineState& c, UnitKey* u) {
    u->rgbFunction = functionCode(c.rgbFunction);
    u->alphaFunction = functionCode(c.alphaFunction);
    for (int i = 0; i < argumentCount(u->rgbFunction); i++) {
        u->rgbSource[i] = sourceCode(c.rgbSource[i]);
        u->rgbOperand[i] = operandCode(c.rgbOperand[i]);
    }
    for (int i = 0; i < argumentCount(u->alphaFunction); i++) {
        u->alphaSource[i] = sourceCode(c.alphaSource[i]);
        // Only the alpha operands exist for alpha: a colour operand reads as its alpha one.
        uint8_t op = operandCode(c.alphaOperand[i]);
        if (op == OP_COLOUR) op = OP_ALPHA;
        if (op == OP_ONE_MINUS_COLOUR) op = OP_ONE_MINUS_ALPHA;
        u->alphaOperand[i] = op;
    }
}

static uint8_t alphaTestCode(const ServerState& s) {
    if (!s.alphaTest || s.alphaFunc == GL_ALWAYS) return 0;
    return (uint8_t)(s.alphaFunc - GL_NEVER + 1);
}

static uint8_t fogCode(const ServerState& s) {
    if (!s.fog) return FOG_OFF;
    if (s.fogMode == GL_LINEAR) return FOG_LINEAR;
    return s.fogMode == GL_EXP2 ? FOG_EXP2 : FOG_EXP;
}

ProgramKey keyOfState() {
    ProgramKey key;
    memset(&key, 0, sizeof key);
    const ServerState& s = fixedLayer.state;
    bool sphere = false;
    for (int n = 0; n < LAYER_UNITS; n++) {
        const TextureUnitState& unit = s.units[n];
        if (!unit.texture2D || unit.bound == 0) continue;
        UnitKey& u = key.units[n];
        u.mode = modeCode(unit.envMode);
        if (u.mode == UNIT_COMBINE) combineKey(unit.combine, &u);
        for (int c = 0; c < 4; c++) u.gen[c] = genCode(unit.gen[c]);
        u.border = borderCode(unit.bound);
        sphere = sphere || u.gen[0] == GEN_SPHERE || u.gen[1] == GEN_SPHERE;
    }
    key.fog = fogCode(s);
    key.alphaTest = alphaTestCode(s);
    key.flat = s.shadeModel == GL_FLAT;
    key.normalize = sphere && s.normalize;
    return key;
}

std::string keyText(const ProgramKey& key) {
    const unsigned char* bytes = (const unsigned char*)&key;
    std::string text;
    char pair[3];
    for (size_t i = 0; i < sizeof key; i++) {
        snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

bool keyFromText(const std::string& text, ProgramKey* key) {
    if (text.size() != 2 * sizeof *key) return false;
    unsigned char* bytes = (unsigned char*)key;
    for (size_t i = 0; i < sizeof *key; i++) {
        unsigned value = 0;
        if (sscanf(text.c_str() + 2 * i, "%2x", &value) != 1) return false;
        bytes[i] = (unsigned char)value;
    }
    return true;
}
