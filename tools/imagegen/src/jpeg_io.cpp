/*
 * Converts between packed RGB pixels and JPEG bytes in memory through libjpeg, one scanline at a
 * time, and moves whole files to and from byte vectors. Errors take different routes: the encoder
 * keeps libjpeg's standard handler, which ends the process, while the decoder jumps back out and
 * returns a result whose ok is false. The file functions report failure through their return
 * value.
 */
#include "jpeg_io.h"

#include <csetjmp>  // setjmp, longjmp
#include <cstdio>

#include <jpeglib.h>

std::vector<unsigned char> encodeJpeg(const RgbImage& image, int quality, bool fullChroma) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer and sets its final address and size in jpeg_finish_compress,
    // so the copy must come after that and the free is ours.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = image.width;
    cinfo.image_height = image.height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;  // smaller Huffman tables; still baseline
    // Must follow jpeg_set_defaults, which halves the chroma resolution both ways.
    if (fullChroma) {
        for (int c = 0; c < 3; c++) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = (JSAMPROW)&image.bytes[size_t(cinfo.next_scanline) * image.width * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return bytes;
}

namespace {
// The handler casts the jpeg_error_mgr pointer back to ErrorTrap, so base must stay the first
// member.
struct ErrorTrap {
    jpeg_error_mgr base;
    jmp_buf jump;
};

void trapError(j_common_ptr cinfo) { longjmp(((ErrorTrap*)cinfo->err)->jump, 1); }
// Warnings about recoverable damage are dropped, so such a file can still decode with ok true.
void quietMessage(j_common_ptr, int) {}
}  // namespace

DecodedJpeg decodeJpeg(const std::vector<unsigned char>& bytes) {
    DecodedJpeg result;
    jpeg_decompress_struct cinfo;
    ErrorTrap trap;
    cinfo.err = jpeg_std_error(&trap.base);
    trap.base.error_exit = trapError;
    trap.base.emit_message = quietMessage;
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return DecodedJpeg();
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    // These describe the file, not the output: a grey JPEG reports 1 component, yet its rows are
    // decoded to 3 bytes per pixel.
    result.components = cinfo.num_components;
    result.progressive = cinfo.progressive_mode != 0;
    // Reading the header resets this choice, and starting the decompressor fixes it along with the
    // output size.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    RgbImage& image = result.image;
    image.width = cinfo.output_width;
    image.height = cinfo.output_height;
    image.bytes.resize(size_t(image.width) * image.height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &image.bytes[size_t(cinfo.output_scanline) * image.width * 3];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    result.ok = true;
    return result;
}

bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    bytes.clear();
    unsigned char chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    bool ok = !ferror(file);
    fclose(file);
    return ok;
}

bool writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first so that it happens even after a short write, and because buffered data
    // may fail only then.
    return fclose(file) == 0 && ok;
}
