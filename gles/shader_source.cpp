// The shader pair of a program key. Colours are clamped as fixed-function GL clamps them: the
// vertex colour on input, each unit's combined result on output.
#include "gles/shader_source.h"

#include <string>

bool unitUsed(const UnitKey& unit) { return unit.mode != UNIT_OFF; }

static bool readsNormal(const ProgramKey& key) {
    for (const UnitKey& u : key.units)
        if (unitUsed(u) && (u.gen[0] == GEN_SPHERE || u.gen[1] == GEN_SPHERE)) return true;
    return false;
}

static const char* const coordNames[4] = {"s", "t", "p", "q"};

// One generated coordinate c of unit n into tc (object and eye planes are uniforms).
static std::string generate(int n, int c, uint8_t gen) {
    std::string N = std::to_string(n), C = std::to_string(c), out = coordNames[c];
    std::string at = "[" + std::to_string(n * 4 + c) + "]";
    if (gen == GEN_OBJECT) return "    tc." + out + " = dot(uObjectPlane" + at + ", aPosition);\n";
    if (gen == GEN_EYE) return "    tc." + out + " = dot(uEyePlane" + at + ", eye);\n";
    if (gen == GEN_SPHERE && c < 2) return "    tc." + out + " = sphere." + (c == 0 ? "x" : "y") + ";\n";
    return "";
}

static std::string vertexUnit(const ProgramKey& key, int n) {
    const UnitKey& u = key.units[n];
    std::string N = std::to_string(n);
    std::string s = "    tc = aTexCoord" + N + ";\n";
    for (int c = 0; c < 4; c++) s += generate(n, c, u.gen[c]);
    return s + "    vTexCoord" + N + " = uTextureMatrix[" + N + "] * tc;\n";
}

std::string vertexSource(const ProgramKey& key) {
    std::string s = "#version 300 es\n";
    s += "layout(location = 0) in vec4 aPosition;\nlayout(location = 1) in vec4 aColour;\n";
    s += "layout(location = 2) in vec3 aNormal;\n";
    for (int n = 0; n < 4; n++)
        s += "layout(location = " + std::to_string(3 + n) + ") in vec4 aTexCoord" + std::to_string(n) + ";\n";
    s += "uniform mat4 uModelViewProjection;\nuniform mat4 uModelView;\nuniform mat3 uNormalMatrix;\n";
    s += "uniform mat4 uTextureMatrix[4];\nuniform vec4 uObjectPlane[16];\nuniform vec4 uEyePlane[16];\n";
    s += std::string(key.flat ? "flat " : "") + "out vec4 vColour;\nout float vFogCoord;\n";
    for (int n = 0; n < 4; n++)
        if (unitUsed(key.units[n])) s += "out vec4 vTexCoord" + std::to_string(n) + ";\n";
    s += "void main() {\n    vec4 eye = uModelView * aPosition;\n";
    s += "    gl_Position = uModelViewProjection * aPosition;\n";
    s += "    vColour = clamp(aColour, 0.0, 1.0);\n    vFogCoord = abs(eye.z);\n    vec4 tc;\n";
    if (readsNormal(key)) {
        s += "    vec3 n = uNormalMatrix * aNormal;\n";
        if (key.normalize) s += "    n = normalize(n);\n";
        s += "    vec3 u = normalize(eye.xyz);\n    vec3 r = u - 2.0 * n * dot(n, u);\n";
        s += "    float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0));\n";
        s += "    vec2 sphere = r.xy / m + 0.5;\n";
    }
    for (int n = 0; n < 4; n++)
        if (unitUsed(key.units[n])) s += vertexUnit(key, n);
    return s + "}\n";
}

static std::string sourceOf(uint8_t source, int n) {
    if (source == SRC_TEXTURE) return "t" + std::to_string(n);
    if (source == SRC_PREVIOUS) return "previous";
    if (source == SRC_PRIMARY) return "vColour";
    return "uEnvColour[" + std::to_string(n) + "]";
}

static std::string rgbArgument(uint8_t source, uint8_t operand, int n) {
    std::string v = sourceOf(source, n);
    if (operand == OP_COLOUR) return v + ".rgb";
    if (operand == OP_ONE_MINUS_COLOUR) return "(1.0 - " + v + ".rgb)";
    if (operand == OP_ALPHA) return "vec3(" + v + ".a)";
    return "vec3(1.0 - " + v + ".a)";
}

static std::string alphaArgument(uint8_t source, uint8_t operand, int n) {
    std::string v = sourceOf(source, n) + ".a";
    return operand == OP_ONE_MINUS_ALPHA ? "(1.0 - " + v + ")" : v;
}

static std::string combine(uint8_t function, const std::string a[3], const std::string& half) {
    switch (function) {
        case FN_REPLACE: return a[0];
        case FN_MODULATE: return a[0] + " * " + a[1];
        case FN_ADD: return a[0] + " + " + a[1];
        case FN_ADD_SIGNED: return a[0] + " + " + a[1] + " - " + half;
        case FN_SUBTRACT: return a[0] + " - " + a[1];
        default: return a[0] + " * " + a[2] + " + " + a[1] + " * (1.0 - " + a[2] + ")";
    }
}

static std::string combineUnit(const UnitKey& u, int n) {
    std::string rgb[3], alpha[3];
    for (int i = 0; i < argumentCount(u.rgbFunction); i++) rgb[i] = rgbArgument(u.rgbSource[i], u.rgbOperand[i], n);
    for (int i = 0; i < argumentCount(u.alphaFunction); i++)
        alpha[i] = alphaArgument(u.alphaSource[i], u.alphaOperand[i], n);
    return "    previous = clamp(vec4(" + combine(u.rgbFunction, rgb, "vec3(0.5)") + ", " +
           combine(u.alphaFunction, alpha, "0.5") + "), 0.0, 1.0);\n";
}

// A texel of unit n, or the border past a clamped edge; repeating axes wrap round.
static std::string fetchFunction(const UnitKey& u, int n) {
    std::string N = std::to_string(n);
    std::string s = "vec4 fetch" + N + "(ivec2 i, ivec2 size) {\n";
    const char* axis[2] = {"x", "y"};
    for (int a = 0; a < 2; a++) {
        std::string c = std::string("i.") + axis[a], z = std::string("size.") + axis[a];
        if (u.border & (1 << a)) s += "    if (" + c + " < 0 || " + c + " >= " + z + ") return vec4(0.0);\n";
        else s += "    " + c + " = (" + c + " % " + z + " + " + z + ") % " + z + ";\n";
    }
    return s + "    return texelFetch(uTexture" + N + ", i, 0);\n}\n";
}

// Bilinear filtering by hand for a unit whose texture is GL_CLAMP: the clamped axes' coordinates
// are clamped to 0..1 first, as GL does.
static std::string borderSample(const UnitKey& u, int n) {
    std::string N = std::to_string(n);
    std::string s = "    vec2 st" + N + " = vTexCoord" + N + ".xy / vTexCoord" + N + ".w;\n";
    if (u.border & 1) s += "    st" + N + ".x = clamp(st" + N + ".x, 0.0, 1.0);\n";
    if (u.border & 2) s += "    st" + N + ".y = clamp(st" + N + ".y, 0.0, 1.0);\n";
    s += "    ivec2 size" + N + " = textureSize(uTexture" + N + ", 0);\n";
    s += "    vec2 at" + N + " = st" + N + " * vec2(size" + N + ") - 0.5;\n";
    s += "    ivec2 i" + N + " = ivec2(floor(at" + N + "));\n    vec2 f" + N + " = at" + N + " - floor(at" + N + ");\n";
    std::string f = "fetch" + N + "(i" + N + " + ivec2(", z = "), size" + N + ")";
    return s + "    vec4 t" + N + " = mix(mix(" + f + "0, 0" + z + ", " + f + "1, 0" + z + ", f" + N + ".x), mix(" + f +
           "0, 1" + z + ", " + f + "1, 1" + z + ", f" + N + ".x), f" + N + ".y);\n";
}

static std::string fragmentUnit(const UnitKey& u, int n) {
    std::string N = std::to_string(n), t = "t" + N;
    std::string s = u.border ? borderSample(u, n)
                             : "    vec4 " + t + " = textureProj(uTexture" + N + ", vTexCoord" + N + ".xyw);\n";
    switch (u.mode) {
        case UNIT_REPLACE: return s + "    previous = " + t + ";\n";
        case UNIT_ADD:
            return s + "    previous = vec4(min(previous.rgb + " + t + ".rgb, 1.0), previous.a * " + t + ".a);\n";
        case UNIT_DECAL: return s + "    previous.rgb = mix(previous.rgb, " + t + ".rgb, " + t + ".a);\n";
        case UNIT_COMBINE: return s + combineUnit(u, n);
        default: return s + "    previous = previous * " + t + ";\n";
    }
}

static std::string fogFactor(uint8_t fog) {
    if (fog == FOG_LINEAR) return "(uFog.y - vFogCoord) * uFog.z";
    if (fog == FOG_EXP) return "exp(-uFog.w * vFogCoord)";
    return "exp(-(uFog.w * vFogCoord) * (uFog.w * vFogCoord))";
}

static const char* const comparisons[8] = {"false", "<", "==", "<=", ">", "!=", ">=", "true"};

static std::string alphaTest(uint8_t test) {
    if (test == 1) return "    discard;\n";
    return "    if (!(previous.a " + std::string(comparisons[test - 1]) + " uAlphaRef)) discard;\n";
}

std::string fragmentSource(const ProgramKey& key) {
    std::string s = "#version 300 es\nprecision highp float;\n";
    s += std::string(key.flat ? "flat " : "") + "in vec4 vColour;\nin float vFogCoord;\n";
    for (int n = 0; n < 4; n++) {
        if (!unitUsed(key.units[n])) continue;
        std::string N = std::to_string(n);
        s += "in vec4 vTexCoord" + N + ";\nuniform sampler2D uTexture" + N + ";\n";
    }
    s += "uniform vec4 uEnvColour[4];\nuniform vec4 uFog;\nuniform vec3 uFogColour;\nuniform float uAlphaRef;\n";
    s += "out vec4 fragColour;\n";
    for (int n = 0; n < 4; n++)
        if (unitUsed(key.units[n]) && key.units[n].border) s += fetchFunction(key.units[n], n);
    s += "void main() {\n    vec4 previous = vColour;\n";
    for (int n = 0; n < 4; n++)
        if (unitUsed(key.units[n])) s += fragmentUnit(key.units[n], n);
    if (key.fog)
        s += "    previous.rgb = mix(uFogColour, previous.rgb, clamp(" + fogFactor(key.fog) + ", 0.0, 1.0));\n";
    if (key.alphaTest) s += alphaTest(key.alphaTest);
    return s + "    fragColour = previous;\n}\n";
}
