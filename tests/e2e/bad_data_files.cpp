// tvl02-bad-data: writes a damaged copy of the build's datafile.dat, as a row of bad_data.table
// says, for the end-to-end bad-data tests:
//   tvl02-bad-data SOURCE-DATAFILE OUT-DATAFILE DAMAGE...
//   tvl02-bad-data --directory OUT.cpp DAMAGE...
// The directory is compiled into the show, so most damage keeps every entry's offset and length:
// the bytes are changed in place (a shorter replacement is padded with zeros after its end), or
// the whole file is cut. Only "empty-entry" changes the directory too; the second form writes
// the directory source a show must be built with for it (any other damage leaves it as it is).
// The damage, with positions as "start", "end", or an entry's "NAME@N" (byte N of it), "NAME@A/B"
// (A/B of its length) or "NAME@end", each optionally followed by +N or -N:
//   remove                 no datafile.dat at all
//   cut POS                the file ends at POS
//   scramble POS POS       random bytes in between
//   scramble-scan POS POS  random bytes, but no new 0xFF and none after one (bad codes, no markers)
//   zero POS POS           zeros in between
//   write POS FILE         the file's bytes from POS on, the rest kept (a found input over an entry)
//   reencode NAME progressive|greyscale|cmyk   the image again in that form, as good as fits
//   half-size NAME         the image at half its width and height
//   height-zero NAME       the height in the image's frame header set to 0
//   resample-song RATE     the song decoded and encoded again as MPEG audio at RATE Hz
//   loud-end MS TAIL       the song's last MS milliseconds loud noise, encoded again; TAIL gets
//                          what the show decodes of them (16-bit stereo, raw), for the test that
//                          the song is heard to its end
//   empty-entry NAME       the entry's bytes taken out: its length is 0, the later ones move up
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <lame/lame.h>

#include <algorithm>  // copy
#include <cstdlib>  // free, strtol
#include <cstring>  // strcmp
#include <string>
#include <vector>

#include "assets/archive.h"  // archiveFind, ArchiveEntry
#include "platform/sound.h"  // the caller clock, to decode the song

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

[[noreturn]] static void usageError(const std::string& why) {
    fprintf(stderr, "tvl02-bad-data: %s\n", why.c_str());
    exit(2);
}

// A position as the header above describes it, in bytes from the start of the archive.
static size_t position(const std::string& text, const Bytes& archive) {
    size_t mark = text.find('@');
    size_t sign = text.find_first_of("+-", mark == std::string::npos ? 0 : mark);
    std::string base = text.substr(0, sign);
    long at = 0;
    if (base == "end") {
        at = (long)archive.size();
    } else if (mark != std::string::npos) {
        const ArchiveEntry& e = entry(base.substr(0, mark).c_str());
        std::string where = base.substr(mark + 1);
        size_t slash = where.find('/');
        if (where == "end") at = e.offset + e.length;
        else if (slash != std::string::npos)
            at = e.offset + (long)((long long)e.length * atol(where.c_str()) / atol(where.c_str() + slash + 1));
        else at = e.offset + atol(where.c_str());
    } else if (base != "start") {
        usageError("not a position: " + text);
    }
    if (sign != std::string::npos) at += strtol(text.c_str() + sign, nullptr, 10);
    if (at < 0 || at > (long)archive.size()) usageError("outside the archive: " + text);
    return (size_t)at;
}

// What the sound layer decodes of an MPEG audio stream at the given rate: 16-bit stereo frames.
static std::vector<short> decodedSong(const unsigned char* bytes, int length, int rate) {
    currentSoundDevice = &callerClock;
    if (!soundInit(rate)) usageError("no sound layer at that rate");
    SoundStream* stream = soundStreamOpen(bytes, length, 0);
    if (!stream) usageError(std::string("the song does not decode: ") + soundErrorDetail());
    long frames = soundStreamLengthFrames(stream);
    std::vector<short> pcm((size_t)frames * 2);
    soundSetPaused(soundStreamPlayPaused(stream), 0);
    soundCallerAdvance(frames, pcm.data());
    soundStreamClose(stream);
    soundClose();
    return pcm;
}

// Stereo 16-bit frames encoded as MPEG audio at the given rate, with the Info tag that keeps the
// length exact.
static Bytes encodedSong(const std::vector<short>& pcm, int rate) {
    int frames = (int)(pcm.size() / 2);
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, 2);
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 7);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) usageError("LAME refuses the rate");
    Bytes out((size_t)frames * 5 / 4 + 7200);
    int bytes = lame_encode_buffer_interleaved(lame, const_cast<short*>(pcm.data()), frames, out.data(),
                                               (int)out.size());
    int flushed = bytes < 0 ? -1 : lame_encode_flush(lame, out.data() + bytes, (int)out.size() - bytes);
    if (flushed < 0) usageError("LAME failed");
    out.resize((size_t)(bytes + flushed));
    unsigned char tag[8192];  // the first frame was a placeholder for the Info tag
    size_t tagBytes = lame_get_lametag_frame(lame, tag, sizeof tag);
    std::copy(tag, tag + tagBytes, out.begin());
    lame_close(lame);
    return out;
}

// The song's last milliseconds made loud noise, up to its very last sample, and encoded again at
// 44100 Hz; the tail file gets what the sound layer decodes of those milliseconds from the new
// stream, raw, for a test to find in what a sound device played.
static Bytes loudEndSong(const Bytes& archive, const ArchiveEntry& song, int ms, const std::string& tailPath) {
    std::vector<short> pcm = decodedSong(&archive[(size_t)song.offset], song.length, 44100);
    size_t tailFrames = (size_t)ms * 44100 / 1000;
    if (ms <= 0 || tailFrames > pcm.size() / 2) usageError("no such tail");
    for (size_t i = pcm.size() - tailFrames * 2; i < pcm.size(); i++) pcm[i] = (short)((randomByte() - 128) * 64);
    Bytes encoded = encodedSong(pcm, 44100);
    std::vector<short> heard = decodedSong(encoded.data(), (int)encoded.size(), 44100);
    if (heard.size() != pcm.size()) usageError("the song's length changed in encoding");
    FILE* tail = fopen(tailPath.c_str(), "wb");
    if (!tail || fwrite(&heard[heard.size() - tailFrames * 2], 2, tailFrames * 2, tail) != tailFrames * 2 ||
        fclose(tail) != 0)
        usageError("cannot write " + tailPath);
    return encoded;
}

// The frame header's height (FF Cn, length, precision, then height) set to 0.
static void zeroHeight(Bytes& archive, const ArchiveEntry& e) {
    for (size_t i = (size_t)e.offset; i + 8 < (size_t)e.offset + e.length; i++) {
        if (archive[i] != 0xFF || (archive[i + 1] != 0xC0 && archive[i + 1] != 0xC2)) continue;
        archive[i + 5] = archive[i + 6] = 0;
        return;
    }
    usageError(std::string("no frame header in ") + e.name);
}

static J_COLOR_SPACE formNamed(const std::string& form, int* progressive) {
    *progressive = form == "progressive";
    if (form == "progressive") return JCS_RGB;
    if (form == "greyscale") return JCS_GRAYSCALE;
    if (form == "cmyk") return JCS_CMYK;
    usageError("unknown form " + form);
}

// The directory a show built for this damage has: as built in, but after "empty-entry".
static std::vector<ArchiveEntry> directoryAfter(const std::vector<std::string>& damage) {
    std::vector<ArchiveEntry> entries(archiveDirectory, archiveDirectory + archiveEntryCount);
    if (damage.size() != 2 || damage[0] != "empty-entry") return entries;
    const ArchiveEntry& emptied = entry(damage[1].c_str());
    for (ArchiveEntry& e : entries) {
        if (e.offset > emptied.offset) e.offset -= emptied.length;
        if (!strcmp(e.name, emptied.name)) e.length = 0;
    }
    return entries;
}

// Changes the archive as the damage words say; a wrong word or count ends the program.
static void damage(const std::vector<std::string>& words, Bytes& archive) {
    const std::string& op = words[0];
    size_t count = words.size() - 1;
    auto need = [&](size_t n) {
        if (count != n) usageError(op + " takes " + std::to_string(n) + " argument(s)");
    };
    if (op == "remove") need(0);
    else if (op == "cut") {
        need(1);
        archive.resize(position(words[1], archive));
    } else if (op == "scramble" || op == "scramble-scan" || op == "zero") {
        need(2);
        size_t from = position(words[1], archive), to = position(words[2], archive);
        if (op == "scramble") scramble(archive, from, to);
        else if (op == "scramble-scan") scrambleScan(archive, from, to);
        else zero(archive, from, to);
    } else if (op == "write") {
        need(2);
        size_t at = position(words[1], archive);
        Bytes bytes = readAll(words[2].c_str());
        if (bytes.empty() || at + bytes.size() > archive.size()) usageError("cannot write " + words[2] + " there");
        std::copy(bytes.begin(), bytes.end(), archive.begin() + (long)at);
    } else if (op == "reencode") {
        need(2);
        int progressive = 0;
        J_COLOR_SPACE space = formNamed(words[2], &progressive);
        const ArchiveEntry& e = entry(words[1].c_str());
        replaceEntry(archive, e, reencodeToFit(archive, e, space, progressive));
    } else if (op == "half-size") {
        need(1);
        const ArchiveEntry& e = entry(words[1].c_str());
        replaceEntry(archive, e, halfSize(archive, e));
    } else if (op == "height-zero") {
        need(1);
        zeroHeight(archive, entry(words[1].c_str()));
    } else if (op == "resample-song") {
        need(1);
        const ArchiveEntry& song = entry("data/Pavronic_Lume_Ora.mp3");
        int rate = atoi(words[1].c_str());
        Bytes resampled = encodedSong(decodedSong(&archive[(size_t)song.offset], song.length, rate), rate);
        if (resampled.size() > (size_t)song.length) usageError("the resampled song does not fit");
        replaceEntry(archive, song, resampled);
    } else if (op == "loud-end") {
        need(2);
        const ArchiveEntry& song = entry("data/Pavronic_Lume_Ora.mp3");
        Bytes loud = loudEndSong(archive, song, atoi(words[1].c_str()), words[2]);
        if (loud.size() > (size_t)song.length) usageError("the song does not fit");
        replaceEntry(archive, song, loud);
    } else if (op == "empty-entry") {
        need(1);
        const ArchiveEntry& e = entry(words[1].c_str());
        archive.erase(archive.begin() + e.offset, archive.begin() + e.offset + e.length);
    } else usageError("unknown damage " + op);
}

static int writeDirectory(const char* path, const std::vector<ArchiveEntry>& entries) {
    FILE* out = fopen(path, "w");
    if (!out) {
        perror(path);
        return 2;
    }
    fprintf(out, "// Generated by tvl02-bad-data: the directory of a damaged archive.\n");
    fprintf(out, "#include \"assets/archive.h\"\n\nconst ArchiveEntry archiveDirectory[] = {\n");
    for (const ArchiveEntry& e : entries) fprintf(out, "    {\"%s\", %d, %d},\n", e.name, e.offset, e.length);
    fprintf(out, "};\nconst int archiveEntryCount = %zu;\n", entries.size());
    return fclose(out) == 0 ? 0 : 2;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: tvl02-bad-data SOURCE-DATAFILE OUT-DATAFILE DAMAGE...\n"
                        "       tvl02-bad-data --directory OUT.cpp DAMAGE...\n");
        return 2;
    }
    std::vector<std::string> words(argv + 3, argv + argc);
    if (!strcmp(argv[1], "--directory")) return writeDirectory(argv[2], directoryAfter(words));
    Bytes archive = readAll(argv[1]);
    if (archive.empty()) usageError(std::string("cannot read ") + argv[1]);
    damage(words, archive);
    remove(argv[2]);
    if (words[0] == "remove") return 0;
    FILE* out = fopen(argv[2], "wb");
    if (!out) {
        perror(argv[2]);
        return 2;
    }
    if (!archive.empty()) fwrite(archive.data(), 1, archive.size(), out);
    return fclose(out) == 0 ? 0 : 2;
}
