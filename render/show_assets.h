// Every asset of the show, built once at start-up in a fixed order and kept to the end, and the
// flag that says start-up is over.
#pragma once

struct Texture;
struct SpriteSheet;
struct TextureChain;
struct Font;
struct Mesh;

// The asset registry: one record, filled by the asset table row by row.
struct AssetRegistry {
    Texture* gridTexture;         // data/gridi.jpg
    Texture* yellowLightTexture;  // data/yellowlight.jpg
    Texture* redLightTexture;     // data/redlight.jpg
    Texture* windowsLitTexture;   // data/windows_c.jpg (u, v scale 2)
    Texture* windowsTexture;      // data/windows_a.jpg (u, v scale 2)
    Texture* skyTexture;          // data/sky.jpg
    Texture* noiseEnvTexture;     // data/noiseenvi.jpg
    Texture* mapTexture;          // data/map.jpg
    Texture* mapLitTexture;       // data/map3.jpg
    Texture* frameTexture;        // data/frame.jpg
    Texture* frame2Texture;       // data/frame2.jpg
    Texture* vastelTexture;       // data/vastel.jpg
    Texture* diagramTextures[4];  // data/kaavio1..4_c.jpg with their alpha images
    Texture* spaceTexture;        // data/space.jpg
    Texture* space2Texture;       // data/space2.jpg
    Texture* metalEnvTexture;     // data/metalenvi2.jpg
    SpriteSheet* electroSheet;    // data/electropart_c.jpg + _a: 1 frame across, 2 rows
    SpriteSheet* yellowSheet;     // data/yellowlight.jpg: 1 by 1
    Texture* sparkleTexture;      // 256 x 256 blank
    Texture* stripTexture;        // 128 x 1 blank
    Texture* pallotexTexture;     // data/pallotex.jpg
    Texture* windows2Texture;     // data/windows_a2.jpg
    Texture* metalTexture;        // data/metal.jpg
    TextureChain* chainA;         // the bloom chain
    TextureChain* chainB;
    Texture* screenCopyTexture;
    Font* showFont;
    Texture* whiteTexture;        // 1 x 1 opaque white, for untextured draws through a unit
    Mesh* sphereMesh;             // makeUvSphere(16, 16, 0)
    Mesh* wrapSphereMesh;         // makeWrapSphere(16, 16, 0)
    Mesh* cubeMesh;               // makeCube(1.0, 0)
    Mesh* tubeMesh;               // makeTube(12, 20, 0)
};
extern AssetRegistry showAssets;

extern int showStarted;  // 1 from just before the music starts: no load bar, the first clears wipe the bars
