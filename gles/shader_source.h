// The GLSL ES 3.00 pair a program key stands for: texture generation, the texture matrices and
// fog's coordinate in the vertex shader; the units' environments, fog and the alpha test in the
// fragment shader.
#pragma once
#include <string>

#include "gles/program_key.h"

// Attribute locations: fixed, so one vertex array serves every program.
enum AttributeSlot { ATTR_POSITION, ATTR_COLOUR, ATTR_NORMAL, ATTR_TEXCOORD0 };
constexpr int ATTRIBUTE_SLOTS = ATTR_TEXCOORD0 + 4;

std::string vertexSource(const ProgramKey& key);
std::string fragmentSource(const ProgramKey& key);
bool unitUsed(const UnitKey& unit);  // the unit takes part in drawing
