// tvl02-gl-features OUTDIR [NAME...]: draws every scene of the feature table (or the named ones)
// on a hidden window and writes each picture as OUTDIR/NAME.pam. The same sources build against
// desktop GL and against the ES 3 layer, whose pictures the comparison test sets side by side.
#include <GL/gl.h>

#include <algorithm>  // std::copy
#include <cstdio>
#include <cstring>     // strcmp
#include <filesystem>  // create_directories
#include <string>
#include <vector>

#include "core/assets.h"       // prepareGl
#include "feature_draw.h"      // resetScene
#include "feature_picture.h"   // Picture, writePam
#include "feature_scene.h"
#include "platform/errors.h"   // errorBoxesEnabled, fatalExitCode
#include "platform/platform.h" // createHiddenGlWindow
#include "render/display.h"    // settings, display

// The back buffer as GL reads it (rows bottom-up), turned into a picture (rows top-down).
static Picture readBackBuffer() {
    Picture picture;
    picture.width = picture.height = PICTURE_SIZE;
    size_t row = (size_t)PICTURE_SIZE * 4;
    std::vector<unsigned char> pixels(row * PICTURE_SIZE);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, PICTURE_SIZE, PICTURE_SIZE, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    picture.rgba.resize(pixels.size());
    for (int y = 0; y < PICTURE_SIZE; y++)
        std::copy(pixels.begin() + (PICTURE_SIZE - 1 - y) * row, pixels.begin() + (PICTURE_SIZE - y) * row,
                  picture.rgba.begin() + y * row);
    return picture;
}

static bool isSelected(const char* name, int count, char** names) {
    if (count == 0) return true;
    for (int i = 0; i < count; i++)
        if (strcmp(names[i], name) == 0) return true;
    return false;
}

// The first name the table does not know, or null.
static const char* unknownName(int count, char** names) {
    for (int i = 0; i < count; i++) {
        bool known = false;
        for (int s = 0; s < featureSceneCount; s++) known = known || strcmp(featureScenes[s].name, names[i]) == 0;
        if (!known) return names[i];
    }
    return nullptr;
}

// A square picture: the 2D set-up and the camera's aspect both cover the whole window.
static bool openWindow() {
    settings.displayAspect = 1.0f;
    settings.pictureAspect = 1.0f;
    if (!createHiddenGlWindow(PICTURE_SIZE, PICTURE_SIZE, 0, &display)) return false;
    prepareGl();
    return true;
}

static bool drawScene(const FeatureScene& scene, const std::string& folder) {
    resetScene();
    scene.draw();
    glFinish();
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        fprintf(stderr, "%s: GL error %s\n", scene.name, glErrorName(error));
        return false;
    }
    std::string path = folder + "/" + scene.name + ".pam";
    if (writePam(path, readBackBuffer())) return true;
    fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s OUTDIR [NAME...]\n", argv[0]);
        return 2;
    }
    int count = argc - 2;
    char** names = argv + 2;
    if (const char* name = unknownName(count, names)) {
        fprintf(stderr, "no scene named %s\n", name);
        return 2;
    }
    errorBoxesEnabled = 0;
    fatalExitCode = 1;
    std::error_code made;
    std::filesystem::create_directories(argv[1], made);
    if (!openWindow()) {
        fprintf(stderr, "no GL window: %s (run under an X server)\n", windowErrorDetail());
        return 1;
    }
    int failed = 0;
    for (int s = 0; s < featureSceneCount; s++)
        if (isSelected(featureScenes[s].name, count, names) && !drawScene(featureScenes[s], argv[1])) failed++;
    return failed == 0 ? 0 : 1;
}
