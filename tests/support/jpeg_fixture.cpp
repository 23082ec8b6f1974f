#include "support/jpeg_fixture.h"

#include <cstdio>
#include <cstdlib>  // free

#include <GL/gl.h>
#include <jpeglib.h>

#include "support/temp_dir.h"  // writeFile

// Quality 100 without chroma subsampling; scans, when given, replace the default script.
static std::string encode(int width, int height, FixtureColours colours, const std::vector<unsigned char>& samples,
                          bool progressive, const std::vector<jpeg_scan_info>* scans) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = (JDIMENSION)width;
    cinfo.image_height = (JDIMENSION)height;
    cinfo.input_components = colours;
    cinfo.in_color_space = colours == FIXTURE_GREY ? JCS_GRAYSCALE : colours == FIXTURE_RGB ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    for (int c = 0; c < cinfo.num_components; c++) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    if (progressive) jpeg_simple_progression(&cinfo);
    if (scans) {
        cinfo.scan_info = scans->data();
        cinfo.num_scans = (int)scans->size();
    }
    jpeg_start_compress(&cinfo, TRUE);
    size_t rowSamples = (size_t)width * colours;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = (JSAMPROW)&samples[rowSamples * cinfo.next_scanline];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string bytes((const char*)buffer, size);
    free(buffer);
    return bytes;
}

std::string encodeJpeg(int width, int height, FixtureColours colours, const std::vector<unsigned char>& samples,
                       bool progressive) {
    return encode(width, height, colours, samples, progressive, nullptr);
}

std::string encodeGreyJpegInScans(int width, int height, const std::vector<unsigned char>& samples,
                                  const std::vector<FixtureScan>& scans) {
    std::vector<jpeg_scan_info> script;
    for (const FixtureScan& scan : scans) script.push_back({1, {0}, scan.ss, scan.se, scan.ah, scan.al});
    return encode(width, height, FIXTURE_GREY, samples, false, &script);
}

void writeJpeg(const std::string& path, int width, int height, FixtureColours colours,
               const std::vector<unsigned char>& samples) {
    writeFile(path, encodeJpeg(width, height, colours, samples));
}

// The function's result is narrowed to a byte, so it should stay within 0 to 255.
std::vector<unsigned char> makeSamples(int width, int height, int channels,
                                       const std::function<int(int x, int y, int c)>& sample) {
    std::vector<unsigned char> samples((size_t)width * height * channels);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            for (int c = 0; c < channels; c++)
                samples[((size_t)y * width + x) * channels + c] = (unsigned char)sample(x, y, c);
    return samples;
}

void writeGradientJpeg(const std::string& path, int width, int height) {
    auto sample = [&](int x, int y, int c) {
        // Red rises from 20 to 220 across a row: at width 5, x = 1 gives 20 + 200 / 4 = 70. The
        // divisor falls back to 1 for a single column, which avoids dividing by zero.
        if (c == 0) return 20 + 200 * x / (width > 1 ? width - 1 : 1);
        if (c == 1) return 230 - 200 * y / (height > 1 ? height - 1 : 1);
        return 90;
    };
    writeJpeg(path, width, height, FIXTURE_RGB, makeSamples(width, height, 3, sample));
}

TextureLevel readTextureLevel(unsigned int name, int level) {
    TextureLevel result = {0, 0, {}};
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &result.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &result.height);
    // An absent level reports width 0, so there is nothing to fetch.
    if (result.width == 0) return result;
    result.texels.resize((size_t)result.width * result.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, result.texels.data());
    return result;
}

// Fourteen levels hold any texture Mesa makes; asking past the largest level is an error.
int textureLevelCount(unsigned int name) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Counting stops at the first level without a width: a full 8 x 4 chain has widths 8, 4, 2, 1
    // and gives 4.
    int count = 0;
    for (; count < 14; count++) {
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, count, GL_TEXTURE_WIDTH, &width);
        if (width == 0) break;
    }
    return count;
}
