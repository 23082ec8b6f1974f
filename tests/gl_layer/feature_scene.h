// The feature table: one small scene per fixed-function feature the show draws with, each drawn
// into the picture from the state resetScene leaves. The same scenes run on desktop GL and on the
// ES 3 layer, so they use only GL 1.x calls and the show's own render functions.
#pragma once

const int PICTURE_SIZE = 128;  // the window's width and height in pixels

struct FeatureScene {
    const char* name;  // also the picture's file name, NAME.pam
    void (*draw)();
};

extern const FeatureScene featureScenes[];
extern const int featureSceneCount;

// One entry of the table per feature group (feature_*.cpp each fill their part of the table).
void drawTextureModulate();
void drawPairNone();
void drawPairAdd();
void drawPairMultiply();
void drawPairAddSigned();
void drawPairAlpha();
void drawStackAllUnits();
void drawStackGapFirst();
void drawStackGapMiddle();
void drawCombineSplitAlpha();
void drawSpriteBlend();

void drawTexGenSphereMap();
void drawTexGenEnvMap();
void drawTexGenObjectLinear();
void drawTexGenEyeLinear();

void drawFogLinear();
void drawAlphaTestGreaterZero();
void drawAlphaTestSixteenth();
void drawFlatShading();
void drawClampBeyondEdges();
void drawMipmapNearestLevel();
void drawMipmapTrilinear();

void drawBlendAdd();
void drawBlendDarken();
void drawBlendInvert();
void drawBlendMultiply();
void drawBlendAlpha();
void drawBlendInvDstAlpha();
void drawBlendDstAlpha();
void drawBlendScreen();

void drawListTube();
void drawListColoured();
void drawListPair();
void drawArrayQuads();

void drawPushPopState();
void drawCameraPerspective();
void drawCameraOrthoDepth();
void drawTextureMatrixUnit0();
void drawTextureMatrixUnit1();

void drawCopyToTexture();
void drawBloomLevels();
void drawBloomComposite();
void drawFontText();
void drawFontScreenImage();
