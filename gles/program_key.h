// What a draw's shaders depend on, in small codes: the key of the program cache. Two draws with
// equal keys share one program; everything else (matrices, planes, colours) is a uniform.
#pragma once
#include <cstdint>
#include <string>

enum UnitMode : uint8_t { UNIT_OFF, UNIT_MODULATE, UNIT_REPLACE, UNIT_ADD, UNIT_DECAL, UNIT_COMBINE };
enum CombineCode : uint8_t { FN_REPLACE = 1, FN_MODULATE, FN_ADD, FN_ADD_SIGNED, FN_INTERPOLATE, FN_SUBTRACT };
enum SourceCode : uint8_t { SRC_TEXTURE = 1, SRC_PREVIOUS, SRC_PRIMARY, SRC_CONSTANT };
enum OperandCode : uint8_t { OP_COLOUR = 1, OP_ONE_MINUS_COLOUR, OP_ALPHA, OP_ONE_MINUS_ALPHA };
enum GenCode : uint8_t { GEN_NONE, GEN_OBJECT, GEN_EYE, GEN_SPHERE };
enum FogCode : uint8_t { FOG_OFF, FOG_LINEAR, FOG_EXP, FOG_EXP2 };

struct UnitKey {
    uint8_t mode;
    uint8_t rgbFunction, alphaFunction;
    uint8_t rgbSource[3], alphaSource[3];
    uint8_t rgbOperand[3], alphaOperand[3];
    uint8_t gen[4];  // s, t, r, q
    uint8_t border;  // bit 0 for s, 1 for t: GL_CLAMP with linear filtering reaches the border
};

struct ProgramKey {
    UnitKey units[4];
    uint8_t fog;
    uint8_t alphaTest;  // 0 for none, else the GL comparison minus GL_NEVER plus 1
    uint8_t flat;
    uint8_t normalize;  // only kept where a sphere map reads the normal
};

ProgramKey keyOfState();  // the key of the layer's current state
std::string keyText(const ProgramKey& key);  // hexadecimal, one character pair per byte
bool keyFromText(const std::string& text, ProgramKey* key);
int argumentCount(uint8_t function);  // the combine arguments a function reads
