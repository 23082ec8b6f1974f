// Start-up costs of the texture code: decoding and uploading one image, the show's own mipmap
// builder, and every asset of the real data. Run under xvfb-run, from any directory.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <unistd.h>  // access, chdir

#include <cstdio>
#include <cstdlib>  // abort, free
#include <cstring>  // memcpy
#include <string>
#include <vector>

#include "assets/archive.h"  // archiveFind, archiveFileName
#include "render/render_textures.h"
#include "assets/jpeg.h"  // readJpeg
#include "render/texture.h"
#include "core/assets.h"            // prepareGl, loadAssets
#include "platform/errors.h"        // errorBoxesEnabled
#include "platform/platform.h"      // createHiddenGlWindow, checkGlExtensions
#include "render/display.h"         // display
#include "support/jpeg_fixture.h"   // encodeJpeg, makeSamples
#include "support/temp_dir.h"       // enterTempDir, writeFile

// The window of the tests: 640 x 480, a 0.75 picture, no multisampling.
static void requireBenchContext() {
    static bool ready = false;
    if (ready) return;
    errorBoxesEnabled = 0;
    settings.pictureAspect = 0.75f;
    if (!createHiddenGlWindow(640, 480, 0, &display)) {
        fprintf(stderr, "no GL context: run the benchmarks under xvfb-run\n");
        abort();
    }
    computeRenderTargetSize();
    checkGlExtensions(&display);
    ready = true;
}

// A 512 x 512 image with detail everywhere, packed into a datafile.dat of a temporary directory
// under the name and offset of data/gridi.jpg, so it is read the way the show reads its images.
static const char* const benchImage = "data/gridi.jpg";

static void packBenchImage() {
    static TempDir dir;
    if (!dir.path.empty()) return;
    dir = enterTempDir();
    auto sample = [](int x, int y, int c) { return (x * (3 + c) + y * 5 + ((x ^ y) & 31)) & 255; };
    std::string jpeg = encodeJpeg(512, 512, FIXTURE_RGB, makeSamples(512, 512, 3, sample));
    std::string archive((size_t)archiveFind(benchImage)->offset, '\0');
    writeFile(archiveFileName, archive + jpeg);
}

static void BM_ReadJpeg512(benchmark::State& state) {
    packBenchImage();
    for (auto _ : state) {
        int width, height;
        free(readJpeg(benchImage, &width, &height));
    }
}
BENCHMARK(BM_ReadJpeg512)->Unit(benchmark::kMillisecond);

// flags 0 builds the mipmaps with GLU, 0x20 uploads one level; the progress bar is the asset
// table's, not the loader's.
static void BM_LoadTexture512(benchmark::State& state) {
    requireBenchContext();
    packBenchImage();
    RenderFlags flags = (RenderFlags)state.range(0);
    for (auto _ : state) {
        Texture* tex = loadTexture(benchImage, nullptr, nullptr, 1.0f, 1.0f, 1.0f, flags);
        glFinish();
        state.PauseTiming();
        glDeleteTextures(1, &tex->name);
        delete tex;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTexture512)->Arg(0)->Arg(0x20)->Unit(benchmark::kMillisecond);

// The builder overwrites its buffer, so every run starts from a fresh copy (a 256 KB memcpy).
static void BM_UploadMipmapChain256(benchmark::State& state) {
    requireBenchContext();
    auto sample = [](int x, int y, int c) { return (x * 7 + y * 3 + c * 60) & 255; };
    std::vector<unsigned char> source = makeSamples(256, 256, 4, sample);
    std::vector<unsigned char> pixels(source.size());
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    for (auto _ : state) {
        memcpy(pixels.data(), source.data(), source.size());
        uploadMipmapChain(256, 256, pixels.data());
        glFinish();
    }
    glDeleteTextures(1, &name);
}
BENCHMARK(BM_UploadMipmapChain256)->Unit(benchmark::kMillisecond);

// Everything start-up builds before the black pause, from the real datafile.dat of the build.
// Once only: the assets are made to live for the whole run.
static void BM_StartupAssets(benchmark::State& state) {
    requireBenchContext();
    std::string archive = std::string(TVL02_BUILD_DIR) + "/" + archiveFileName;
    if (access(archive.c_str(), R_OK) != 0) {
        state.SkipWithError("no datafile.dat in the build directory");
        return;
    }
    if (chdir(TVL02_BUILD_DIR) != 0) abort();
    for (auto _ : state) {
        prepareGl();
        loadAssets();
        glFinish();
    }
}
BENCHMARK(BM_StartupAssets)->Iterations(1)->Unit(benchmark::kMillisecond);
