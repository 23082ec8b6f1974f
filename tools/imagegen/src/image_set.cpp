// The whole set: the drawers run side by side on threads (each has its own generator and
// surfaces, so the bytes do not depend on the scheduling), then the images are sorted into the
// order of the show's data directory.
#include <cstdio>
#include <cstdlib>  // exit
#include <functional>  // ref
#include <string>
#include <thread>

#include "assets/data_files.h"  // dataFileNames, the archive's order
#include "canvas.h"
#include "generators.h"

namespace {
// "data/NAME.jpg" of the show's list gives NAME; the song is not ours.
std::string imageName(const char* dataFile) {
    std::string name = dataFile;
    if (name.size() < 9 || name.compare(0, 5, "data/") != 0 || name.compare(name.size() - 4, 4, ".jpg") != 0)
        return "";
    return name.substr(5, name.size() - 9);
}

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
    for (const char* dataFile : dataFileNames) {
        std::string name = imageName(dataFile);
        if (name.empty()) continue;
        const GeneratedImage* found = nullptr;
        for (const auto& list : results)
            for (const GeneratedImage& g : list)
                if (g.name == name) found = &g;
        if (!found) {
            fprintf(stderr, "tvl02-imagegen: no drawer made %s\n", name.c_str());
            exit(1);
        }
        ordered.push_back(*found);
    }
    return ordered;
}
