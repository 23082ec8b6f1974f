// Compiling, linking and finding the programs of the cache; a shader that does not compile is the
// layer's own fault, reported with the driver's log.
#include "gles/programs.h"

#include <cstring>  // memcmp
#include <map>
#include <string>
#include <vector>

#include "gles/gl1.h"
#include "gles/shader_source.h"  // vertexSource, fragmentSource
#include "platform/errors.h"     // fatalErrorf

static std::map<std::string, Program> programs;
static std::vector<std::string> compiledKeys;  // in the order they were compiled

int gl1ProgramsCompiled() { return (int)compiledKeys.size(); }

const char* gl1ProgramKey(int index) {
    if (index < 0 || index >= (int)compiledKeys.size()) return nullptr;
    return compiledKeys[index].c_str();
}

static GLuint compileShader(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        fatalErrorf("The fixed-function layer made a shader that does not compile: %s\n%s", log, text);
    }
    return shader;
}

static void findUniforms(Program* p) {
    GLuint n = p->name;
    p->modelViewProjection = glGetUniformLocation(n, "uModelViewProjection");
    p->modelView = glGetUniformLocation(n, "uModelView");
    p->normalMatrix = glGetUniformLocation(n, "uNormalMatrix");
    p->textureMatrix = glGetUniformLocation(n, "uTextureMatrix");
    p->objectPlane = glGetUniformLocation(n, "uObjectPlane");
    p->eyePlane = glGetUniformLocation(n, "uEyePlane");
    p->envColour = glGetUniformLocation(n, "uEnvColour");
    p->fog = glGetUniformLocation(n, "uFog");
    p->fogColour = glGetUniformLocation(n, "uFogColour");
    p->alphaRef = glGetUniformLocation(n, "uAlphaRef");
    glUseProgram(n);
    for (int unit = 0; unit < 4; unit++) {
        GLint sampler = glGetUniformLocation(n, ("uTexture" + std::to_string(unit)).c_str());
        if (sampler >= 0) glUniform1i(sampler, unit);
    }
}

static Program linkProgram(const ProgramKey& key) {
    GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource(key));
    GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource(key));
    Program p;
    p.name = glCreateProgram();
    glAttachShader(p.name, vertex);
    glAttachShader(p.name, fragment);
    glLinkProgram(p.name);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(p.name, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = "";
        glGetProgramInfoLog(p.name, sizeof log, nullptr, log);
        fatalErrorf("The fixed-function layer made a program that does not link: %s", log);
    }
    findUniforms(&p);
    compiledKeys.push_back(keyText(key));
    return p;
}

static const Program& lookUp(const ProgramKey& key);

const Program& programFor(const ProgramKey& key) {
    static ProgramKey lastKey;
    static const Program* last = nullptr;  // map entries stay where they are
    if (last && memcmp(&lastKey, &key, sizeof key) == 0) return *last;
    lastKey = key;
    last = &lookUp(key);
    return *last;
}

static const Program& lookUp(const ProgramKey& key) {
    std::string text = keyText(key);
    auto found = programs.find(text);
    if (found != programs.end()) return found->second;
    return programs[text] = linkProgram(key);
}

void compileKnownPrograms() {
    ProgramKey key;
    for (int i = 0; knownProgramKeys[i]; i++)
        if (keyFromText(knownProgramKeys[i], &key)) programFor(key);
}
