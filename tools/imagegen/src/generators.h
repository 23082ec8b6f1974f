// The image drawers, one group per file; each appends its finished images to the list.
#pragma once
#include <vector>

#include "picture.h"

void drawLightSprites(std::vector<GeneratedImage>& out);  // yellowlight, redlight
void drawScreenLayers(std::vector<GeneratedImage>& out);  // gridi, vastel
void drawFacades(std::vector<GeneratedImage>& out);       // windows_a, windows_c, windows_a2
void drawFrames(std::vector<GeneratedImage>& out);        // frame, frame2
void drawCityMaps(std::vector<GeneratedImage>& out);      // map, map3
void drawDuskSky(std::vector<GeneratedImage>& out);       // sky
void drawSignedSpace(std::vector<GeneratedImage>& out);   // space
void drawDeepSpace(std::vector<GeneratedImage>& out);     // space2
void drawEnvironments(std::vector<GeneratedImage>& out);  // noiseenvi, metalenvi2, metal
void drawPodSurface(std::vector<GeneratedImage>& out);    // pallotex
void drawDiagram(int index, std::vector<GeneratedImage>& out);  // kaavio<index + 1>_c and _a
void drawParticleSheet(std::vector<GeneratedImage>& out); // electropart_c, electropart_a
void drawGlyphGrid(std::vector<GeneratedImage>& out);     // neuropol, neuropol_a

// All 30 images, in the order of the show's data directory.
std::vector<GeneratedImage> drawAllImages();
