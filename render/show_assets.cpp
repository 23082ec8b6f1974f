/*
 * Gives the show's shared globals their storage: as globals the pointers are null until something
 * assigns them, and showStarted at 0 lets drawLoadProgress draw its bar and keeps clearView from
 * wiping the whole window.
 */
#include "render/show_assets.h"

Texture* gridTexture;
Texture* yellowLightTexture;
Texture* redLightTexture;
Texture* windowsLitTexture;
Texture* windowsTexture;
Texture* skyTexture;
Texture* noiseEnvTexture;
Texture* mapTexture;
Texture* mapLitTexture;
Texture* frameTexture;
Texture* frame2Texture;
Texture* vastelTexture;
Texture* diagramTextures[4];
Texture* spaceTexture;
Texture* space2Texture;
Texture* metalEnvTexture;
SpriteSheet* electroSheet;
SpriteSheet* yellowSheet;
Texture* sparkleTexture;
Texture* stripTexture;
Texture* pallotexTexture;
Texture* windows2Texture;
Texture* metalTexture;
TextureChain* chainA;
TextureChain* chainB;
Texture* screenCopyTexture;
Font* showFont;
Texture* whiteTexture = nullptr;

int showStarted = 0;
