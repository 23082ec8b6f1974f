// The whole set, sorted into the order of the show's data directory.
#include <algorithm>  // find_if
#include <cstdio>
#include <cstdlib>  // exit

#include "generators.h"

namespace {
const char* const DIRECTORY_ORDER[30] = {
    "electropart_a", "electropart_c", "frame", "frame2", "gridi", "kaavio1_a", "kaavio1_c", "kaavio2_a",
    "kaavio2_c", "kaavio3_a", "kaavio3_c", "kaavio4_a", "kaavio4_c", "map", "map3", "metal", "metalenvi2",
    "neuropol", "neuropol_a", "noiseenvi", "vastel", "pallotex", "redlight", "sky", "space", "space2",
    "windows_a", "windows_a2", "windows_c", "yellowlight"};
}  // namespace

std::vector<GeneratedImage> drawAllImages() {
    std::vector<GeneratedImage> drawn;
    drawParticleSheet(drawn);
    drawFrames(drawn);
    drawScreenLayers(drawn);
    drawDiagrams(drawn);
    drawCityMaps(drawn);
    drawEnvironments(drawn);
    drawGlyphGrid(drawn);
    drawPodSurface(drawn);
    drawLightSprites(drawn);
    drawSkies(drawn);
    drawFacades(drawn);
    std::vector<GeneratedImage> ordered;
    for (const char* name : DIRECTORY_ORDER) {
        auto it = std::find_if(drawn.begin(), drawn.end(), [&](const GeneratedImage& g) { return g.name == name; });
        if (it == drawn.end()) {
            fprintf(stderr, "tvl02-imagegen: no drawer made %s\n", name);
            exit(1);
        }
        ordered.push_back(*it);
    }
    return ordered;
}
