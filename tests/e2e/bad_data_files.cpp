// tvl02-bad-data: writes a damaged copy of the build's datafile.dat for the end-to-end bad-data
// tests. The directory is compiled into the show, so a damaged entry keeps its offset and length:
// its bytes are changed in place (a shorter replacement is padded with zeros after its end), or
// the whole file is cut.
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <cstdlib>  // free
#include <cstring>  // strcmp
#include <string>
#include <vector>

#include "assets/archive.h"  // archiveFind, ArchiveEntry

typedef std::vector<unsigned char> Bytes;

struct Image {
    int width = 0;
    int height = 0;
    Bytes rgb;  // packed rows from the top
};

static unsigned randomState = 12345;
static unsigned char randomByte() {
    randomState = randomState * 1103515245u + 12345u;
    return (unsigned char)(randomState >> 16);
}

static Bytes readAll(const char* path) {
    Bytes bytes;
    FILE* file = fopen(path, "rb");
    if (!file) return bytes;
    unsigned char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    fclose(file);
    return bytes;
}

static const ArchiveEntry& entry(const char* name) {
    const ArchiveEntry* found = archiveFind(name);
    if (!found) {
        fprintf(stderr, "tvl02-bad-data: %s is not in the directory\n", name);
        exit(2);
    }
    return *found;
}

static Image decode(const Bytes& archive, const ArchiveEntry& e) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, &archive[(size_t)e.offset], (unsigned long)e.length);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    Image image;
    image.width = (int)cinfo.output_width;
    image.height = (int)cinfo.output_height;
    image.rgb.resize((size_t)image.width * image.height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &image.rgb[(size_t)cinfo.output_scanline * image.width * 3];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

// The samples of one output pixel in the colour space asked for.
static void convertPixel(const unsigned char* rgb, J_COLOR_SPACE space, unsigned char* out) {
    if (space == JCS_GRAYSCALE) {
        out[0] = (unsigned char)((rgb[0] * 299 + rgb[1] * 587 + rgb[2] * 114) / 1000);
    } else if (space == JCS_CMYK) {
        for (int c = 0; c < 3; c++) out[c] = rgb[c];  // Adobe-style inverted CMYK: no black
        out[3] = 255;
    } else {
        for (int c = 0; c < 3; c++) out[c] = rgb[c];
    }
}

static Bytes encode(const Image& image, J_COLOR_SPACE space, int progressive, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = (JDIMENSION)image.width;
    cinfo.image_height = (JDIMENSION)image.height;
    cinfo.input_components = space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    Bytes row((size_t)image.width * cinfo.input_components);
    while (cinfo.next_scanline < cinfo.image_height) {
        const unsigned char* in = &image.rgb[(size_t)cinfo.next_scanline * image.width * 3];
        for (int x = 0; x < image.width; x++) convertPixel(in + x * 3, space, &row[(size_t)x * cinfo.input_components]);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

// The entry's image again in another form, at the best quality that still fits in its length.
static Bytes reencodeToFit(const Bytes& archive, const ArchiveEntry& e, J_COLOR_SPACE space, int progressive) {
    Image image = decode(archive, e);
    for (int quality = 95; quality >= 10; quality -= 5) {
        Bytes bytes = encode(image, space, progressive, quality);
        if (bytes.size() <= (size_t)e.length) return bytes;
    }
    fprintf(stderr, "tvl02-bad-data: %s does not fit re-encoded\n", e.name);
    exit(2);
}

// The same image at half its width and height: an alpha image that no longer matches.
static Bytes halfSize(const Bytes& archive, const ArchiveEntry& e) {
    Image image = decode(archive, e);
    Image half;
    half.width = image.width / 2;
    half.height = image.height / 2;
    half.rgb.resize((size_t)half.width * half.height * 3);
    for (int y = 0; y < half.height; y++)
        for (int x = 0; x < half.width; x++)
            for (int c = 0; c < 3; c++)
                half.rgb[((size_t)y * half.width + x) * 3 + c] = image.rgb[((size_t)y * 2 * image.width + x * 2) * 3 + c];
    return encode(half, JCS_RGB, 0, 90);
}

// Puts bytes in place of the entry, zeros after them up to the entry's length.
static void replaceEntry(Bytes& archive, const ArchiveEntry& e, const Bytes& bytes) {
    for (int i = 0; i < e.length; i++) archive[(size_t)e.offset + i] = i < (int)bytes.size() ? bytes[i] : 0;
}

static void scramble(Bytes& archive, size_t from, size_t to) {
    for (size_t i = from; i < to; i++) archive[i] = randomByte();
}

// Random bytes below 0xFF, and only where no 0xFF comes before: the entropy-coded data is wrong
// but holds no new marker, so the decoder meets nothing but bad codes.
static void scrambleScan(Bytes& archive, size_t from, size_t to) {
    for (size_t i = from; i < to; i++)
        if (archive[i] != 0xFF && archive[i - 1] != 0xFF) archive[i] = (unsigned char)(randomByte() % 0xFF);
}

static void zero(Bytes& archive, size_t from, size_t to) {
    for (size_t i = from; i < to; i++) archive[i] = 0;
}

// Changes the archive as the named case says; 0 for an unknown case.
static int damage(const std::string& name, Bytes& archive) {
    const ArchiveEntry& song = entry("data/Pavronic_Lume_Ora.mp3");
    const ArchiveEntry& grid = entry("data/gridi.jpg");
    size_t gridStart = (size_t)grid.offset, gridEnd = gridStart + grid.length;
    if (name == "empty") archive.clear();
    else if (name == "cut-in-song") archive.resize((size_t)song.offset + song.length / 2);
    else if (name == "cut-in-image") archive.resize((size_t)entry("data/kaavio2_a.jpg").offset + 1000);
    else if (name == "one-byte-short") archive.pop_back();
    else if (name == "random-bytes") scramble(archive, 0, archive.size());
    else if (name == "jpeg-corrupt-header") scramble(archive, gridStart + 2, gridStart + 400);
    else if (name == "jpeg-corrupt-scan") scramble(archive, gridStart + grid.length / 3, gridEnd - grid.length / 3);
    else if (name == "jpeg-bad-codes") scrambleScan(archive, gridStart + grid.length / 3, gridEnd - grid.length / 3);
    else if (name == "jpeg-truncated") zero(archive, gridStart + grid.length / 2, gridEnd);
    else if (name == "jpeg-progressive") replaceEntry(archive, grid, reencodeToFit(archive, grid, JCS_RGB, 1));
    else if (name == "jpeg-greyscale") replaceEntry(archive, grid, reencodeToFit(archive, grid, JCS_GRAYSCALE, 0));
    else if (name == "jpeg-cmyk") replaceEntry(archive, grid, reencodeToFit(archive, grid, JCS_CMYK, 0));
    else if (name == "alpha-wrong-size") {
        const ArchiveEntry& alpha = entry("data/kaavio1_a.jpg");
        replaceEntry(archive, alpha, halfSize(archive, alpha));
    } else if (name == "mp3-garbage") scramble(archive, (size_t)song.offset, (size_t)song.offset + song.length);
    else if (name == "mp3-damaged-middle") {
        size_t middle = (size_t)song.offset + song.length / 2;
        scramble(archive, middle, middle + 65536);
    } else if (name == "mp3-cut-short") zero(archive, (size_t)song.offset + song.length / 2, (size_t)song.offset + song.length);
    else return 0;
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: tvl02-bad-data CASE SOURCE-DATAFILE OUT-DATAFILE\n");
        return 2;
    }
    Bytes archive = readAll(argv[2]);
    if (archive.empty()) {
        fprintf(stderr, "tvl02-bad-data: cannot read %s\n", argv[2]);
        return 2;
    }
    if (!damage(argv[1], archive)) {
        fprintf(stderr, "tvl02-bad-data: unknown case %s\n", argv[1]);
        return 2;
    }
    FILE* out = fopen(argv[3], "wb");
    if (!out) {
        perror(argv[3]);
        return 2;
    }
    if (!archive.empty()) fwrite(archive.data(), 1, archive.size(), out);
    fclose(out);
    return 0;
}
