// Every asset of the show, built once at start-up in a fixed order and kept to the end, and the
// flag that says start-up is over.
#pragma once

struct Texture;
struct SpriteSheet;
struct TextureChain;
struct Font;

extern Texture* gridTexture;         // data/gridi.jpg
extern Texture* yellowLightTexture;  // data/yellowlight.jpg
extern Texture* redLightTexture;     // data/redlight.jpg
extern Texture* windowsLitTexture;   // data/windows_c.jpg (u, v scale 2)
extern Texture* windowsTexture;      // data/windows_a.jpg (u, v scale 2)
extern Texture* skyTexture;          // data/sky.jpg
extern Texture* noiseEnvTexture;     // data/noiseenvi.jpg
extern Texture* mapTexture;          // data/map.jpg
extern Texture* mapLitTexture;       // data/map3.jpg
extern Texture* frameTexture;        // data/frame.jpg
extern Texture* frame2Texture;       // data/frame2.jpg
extern Texture* vastelTexture;       // data/vastel.jpg
extern Texture* diagramTextures[4];  // data/kaavio1..4_c.jpg with their alpha images
extern Texture* spaceTexture;        // data/space.jpg
extern Texture* space2Texture;       // data/space2.jpg
extern Texture* metalEnvTexture;     // data/metalenvi2.jpg
extern SpriteSheet* electroSheet;    // data/electropart_c.jpg + _a: 1 frame across, 2 rows
extern SpriteSheet* yellowSheet;     // data/yellowlight.jpg: 1 by 1
extern Texture* sparkleTexture;      // 256 x 256 blank
extern Texture* stripTexture;        // 128 x 1 blank
extern Texture* pallotexTexture;     // data/pallotex.jpg
extern Texture* windows2Texture;     // data/windows_a2.jpg
extern Texture* metalTexture;        // data/metal.jpg
extern TextureChain* chainA;         // the bloom chain
extern TextureChain* chainB;
extern Texture* screenCopyTexture;
extern Font* showFont;
extern Texture* whiteTexture;        // 1 x 1 opaque white, for untextured draws through a unit

extern int showStarted;  // 1 from just before the music starts: no load bar, the first clears wipe the bars
