// The whole set: the drawers run side by side on threads (each has its own generator and
// surfaces, so the bytes do not depend on the scheduling), then the images are sorted into the
// order of the show's data directory.
#include <cstdio>
#include <cstdlib>  // exit
#include <functional>  // ref
#include <thread>

#include "canvas.h"
#include "generators.h"

namespace {
const char* const DIRECTORY_ORDER[30] = {
    "electropart_a", "electropart_c", "frame", "frame2", "gridi", "kaavio1_a", "kaavio1_c", "kaavio2_a",
    "kaavio2_c", "kaavio3_a", "kaavio3_c", "kaavio4_a", "kaavio4_c", "map", "map3", "metal", "metalenvi2",
    "neuropol", "neuropol_a", "noiseenvi", "vastel", "pallotex", "redlight", "sky", "space", "space2",
    "windows_a", "windows_a2", "windows_c", "yellowlight"};

void diagram1(std::vector<GeneratedImage>& out) { drawDiagram(0, out); }
void diagram2(std::vector<GeneratedImage>& out) { drawDiagram(1, out); }
void diagram3(std::vector<GeneratedImage>& out) { drawDiagram(2, out); }
void diagram4(std::vector<GeneratedImage>& out) { drawDiagram(3, out); }

typedef void (*Drawer)(std::vector<GeneratedImage>&);
const Drawer DRAWERS[] = {drawParticleSheet, drawFrames, drawScreenLayers, diagram1, diagram2, diagram3,
                          diagram4, drawCityMaps, drawEnvironments, drawGlyphGrid, drawPodSurface,
                          drawLightSprites, drawDuskSky, drawSignedSpace, drawDeepSpace, drawFacades};
const int DRAWER_COUNT = sizeof DRAWERS / sizeof DRAWERS[0];
}  // namespace

std::vector<GeneratedImage> drawAllImages() {
    showFontFace();  // load the font once, before any thread draws text with it
    std::vector<std::vector<GeneratedImage>> results(DRAWER_COUNT);
    std::vector<std::thread> threads;
    for (int i = 0; i < DRAWER_COUNT; i++) threads.emplace_back(DRAWERS[i], std::ref(results[i]));
    for (std::thread& t : threads) t.join();
    std::vector<GeneratedImage> ordered;
    for (const char* name : DIRECTORY_ORDER) {
        const GeneratedImage* found = nullptr;
        for (const auto& list : results)
            for (const GeneratedImage& g : list)
                if (g.name == name) found = &g;
        if (!found) {
            fprintf(stderr, "tvl02-imagegen: no drawer made %s\n", name);
            exit(1);
        }
        ordered.push_back(*found);
    }
    return ordered;
}
