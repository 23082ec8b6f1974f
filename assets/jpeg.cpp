// The JPEG front end: one image from the data archive decoded to packed 8-bit RGB rows.
#include <algorithm>  // min
#include <climits>    // LONG_MAX
#include <cstdio>
#include <cstdlib>    // malloc
#include <cstring>    // memcpy

#include <jpeglib.h>
#include <jerror.h>  // JWRN_* codes, JERR_NO_BACKING_STORE

#include "assets/archive.h"  // archiveOpen
#include "assets/jpeg.h"
#include "platform/errors.h"  // fatalErrorf

// libjpeg's own error manager prints and exits with code 1; ours reports through the show's
// error box, naming the file, and never returns to the decoder.
struct JpegErrors {
    jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole record
    const char* fileName;
};

[[noreturn]] static void failDecoding(j_common_ptr cinfo) {
    const char* fileName = ((JpegErrors*)cinfo->err)->fileName;
    // With no backing store compiled in, this is how libjpeg says the memory limit was reached.
    if (cinfo->err->msg_code == JERR_NO_BACKING_STORE)
        fatalErrorf("error decoding %s: it needs more than %ld MB of memory", fileName, JPEG_MAX_MEMORY >> 20);
    char message[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, message);
    fatalErrorf("error decoding %s: %s", fileName, message);
}

// Warnings that the image data itself is damaged: the decoder would go on and fill the rest of
// the picture with grey or garbage, so these are errors.
static bool isDamagedData(int code) {
    return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
           code == JWRN_ARITH_BAD_CODE || code == JWRN_MUST_RESYNC || code == JWRN_NOT_SEQUENTIAL ||
           code == JWRN_BOGUS_PROGRESSION;
}

// Other warnings (level -1) and trace messages are ignored.
static void onJpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && isDamagedData(cinfo->err->msg_code)) failDecoding(cinfo);
}

// Called before each step of a multi-scan decode (and each output row): the scan being read is
// counted from 1 at every start-of-scan marker.
struct ScanCounter {
    jpeg_progress_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole record
    const char* fileName;
};

static void countScans(j_common_ptr cinfo) {
    j_decompress_ptr decompress = (j_decompress_ptr)cinfo;
    if (decompress->input_scan_number > JPEG_MAX_SCANS)
        fatalErrorf("error decoding %s: more than %d scans", ((ScanCounter*)cinfo->progress)->fileName,
                    JPEG_MAX_SCANS);
}

// Before anything the size of the picture is allocated: the frame header alone says how big it is.
static void requireTextureSize(j_decompress_ptr cinfo, const char* fileName) {
    if (cinfo->image_width <= (JDIMENSION)JPEG_MAX_SIDE && cinfo->image_height <= (JDIMENSION)JPEG_MAX_SIDE) return;
    fatalErrorf("error decoding %s: the picture is %u x %u pixels, larger than the %d x %d the show can use",
                fileName, (unsigned)cinfo->image_width, (unsigned)cinfo->image_height, JPEG_MAX_SIDE, JPEG_MAX_SIDE);
}

static void requireRgbOutput(j_decompress_ptr cinfo, const char* fileName) {
    // This libjpeg converts greyscale and YCbCr to RGB, but not CMYK or YCCK.
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK)
        fatalErrorf("error decoding %s: CMYK images are not supported, save it as RGB", fileName);
    cinfo->out_color_space = JCS_RGB;
}

// The decoder's input: the stream the archive opened, read no further than the entry's end,
// since past it lie the next file's bytes, which would decode as the rest of this image (a
// zero-length or cut entry would show its neighbour's picture). A loose file ends where the file
// does. At the end it acts as libjpeg's own file source: an empty input is an error, and an
// early end a warning (ours makes it fatal) followed by a made-up end marker.
struct EntrySource {
    jpeg_source_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole record
    FILE* stream;
    long left;  // bytes of the entry not read yet
    bool started;
    JOCTET buffer[4096];
};

static void startSource(j_decompress_ptr) {}
static void endSource(j_decompress_ptr) {}

static boolean fillSource(j_decompress_ptr cinfo) {
    EntrySource* source = (EntrySource*)cinfo->src;
    size_t wanted = (size_t)std::min(source->left, (long)sizeof source->buffer);
    size_t got = wanted > 0 ? fread(source->buffer, 1, wanted, source->stream) : 0;
    source->left -= (long)got;
    if (got == 0) {
        if (!source->started) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->started = true;
    source->base.next_input_byte = source->buffer;
    source->base.bytes_in_buffer = got;
    return TRUE;
}

static void skipSource(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* source = cinfo->src;
    if (count <= 0) return;
    while (count > (long)source->bytes_in_buffer) {
        count -= (long)source->bytes_in_buffer;
        fillSource(cinfo);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= (size_t)count;
}

static void attachSource(j_decompress_ptr cinfo, EntrySource* source, FILE* stream, const char* fileName) {
    const ArchiveEntry* entry = archiveFind(fileName);
    source->stream = stream;
    source->left = entry ? entry->length : LONG_MAX;
    source->started = false;
    source->base.init_source = startSource;
    source->base.fill_input_buffer = fillSource;
    source->base.skip_input_data = skipSource;
    source->base.resync_to_restart = jpeg_resync_to_restart;
    source->base.term_source = endSource;
    source->base.bytes_in_buffer = 0;
    source->base.next_input_byte = nullptr;
    cinfo->src = &source->base;
}

unsigned char* readJpeg(const char* fileName, int* width, int* height) {
    FILE* stream = archiveOpen(fileName);
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = failDecoding;
    errors.base.emit_message = onJpegMessage;
    errors.fileName = fileName;
    jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof cinfo);
    cinfo.mem->max_memory_to_use = JPEG_MAX_MEMORY;
    ScanCounter scans;
    scans.base.progress_monitor = countScans;
    scans.fileName = fileName;
    cinfo.progress = &scans.base;
    EntrySource source;
    attachSource(&cinfo, &source, stream, fileName);
    jpeg_read_header(&cinfo, TRUE);
    requireTextureSize(&cinfo, fileName);
    requireRgbOutput(&cinfo, fileName);
    jpeg_start_decompress(&cinfo);

    size_t rowBytes = (size_t)cinfo.output_width * 3;
    JSAMPARRAY row = cinfo.mem->alloc_sarray((j_common_ptr)&cinfo, JPOOL_IMAGE,
                                             cinfo.output_width * cinfo.output_components, 1);
    unsigned char* pixels = (unsigned char*)malloc(rowBytes * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        unsigned char* out = pixels + rowBytes * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, row, 1);
        memcpy(out, row[0], rowBytes);
    }

    *width = (int)cinfo.output_width;
    *height = (int)cinfo.output_height;
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    fclose(stream);
    return pixels;
}
