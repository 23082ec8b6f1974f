// The RenderFlags word: every draw selects its GL state with one word, and each consumer (texture
// record, texture unit, render state) masks out its own bits.
#pragma once

typedef unsigned int RenderFlags;

constexpr RenderFlags RF_NEAREST = 0x1;
constexpr RenderFlags RF_CLAMP = 0x2;
constexpr RenderFlags RF_SPHEREMAP = 0x4;
constexpr RenderFlags RF_EYELINEAR = 0x8;
constexpr RenderFlags RF_OBJECTLINEAR = 0x10;
constexpr RenderFlags RF_NOMIPMAP = 0x20;
constexpr RenderFlags RF_NOCULL = 0x40;
constexpr RenderFlags RF_CULLFRONT = 0x80;
constexpr RenderFlags RF_NODEPTH = 0x100;
constexpr RenderFlags RF_NODEPTHWRITE = 0x200;
constexpr RenderFlags RF_ADD = 0x400;
constexpr RenderFlags RF_DARKEN = 0x800;
constexpr RenderFlags RF_MULTIPLY = 0x1000;
constexpr RenderFlags RF_ALPHA = 0x2000;
constexpr RenderFlags RF_FLAT = 0x8000;
constexpr RenderFlags RF_SCREEN = 0x40000;
constexpr RenderFlags RF_INVERT = 0x80000;
constexpr RenderFlags RF_STENCILDEC = 0x200000;
constexpr RenderFlags RF_ADDSIGNED = 0x400000;
constexpr RenderFlags RF_TRILINEAR = 0x4000000;
constexpr RenderFlags RF_ENVMAP = 0x8000000;
constexpr RenderFlags RF_DSTALPHA = 0x20000000;
constexpr RenderFlags RF_INVDSTALPHA = 0x40000000;

constexpr RenderFlags textureFlagMask = 0x08000020;
constexpr RenderFlags unitFlagMask = 0x0C00003F;
constexpr RenderFlags stateFlagMask = 0x602CBFC0;

extern const float clearBlack[4];   // (0, 0, 0, 1): clear and add nothing (compared by address)
extern const float colourWhite[4];  // (1, 1, 1, 1)

void setRenderState(RenderFlags flags);
void resetRenderState(const float* clearColour);  // default state, optional clear, no target
void clearView(const float* colour);
void pushRenderState();
void popRenderState();
void setOverlayState(RenderFlags flags);
void disableTextureUnits();
