// The built-in directory against the archive and the data files the build made.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "assets/archive.h"

// Returns an empty string for a file that cannot be opened as well as for an empty one, so callers
// check the size before trusting the bytes.
static std::string readWhole(const std::string& path) {
    std::string bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return bytes;
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    fclose(file);
    return bytes;
}

TEST(ArchiveData, DirectoryMatchesTheArchiveByteForByte) {
    const std::string root = TVL02_BUILD_DIR;
    std::string archive = readWhole(root + "/datafile.dat");
    ASSERT_FALSE(archive.empty()) << "no datafile.dat in " << root;
    const ArchiveEntry& last = archiveDirectory[archiveEntryCount - 1];
    EXPECT_EQ((long)archive.size(), (long)last.offset + last.length) << "no trailer, no gap";
    for (int i = 0; i < archiveEntryCount; i++) {
        const ArchiveEntry& entry = archiveDirectory[i];
        std::string file = readWhole(root + "/" + entry.name);
        // Asserting the size first reports a missing or wrongly sized file as such; the comparison
        // after it then covers exactly entry.length bytes, zeros included.
        ASSERT_EQ((long)file.size(), (long)entry.length) << entry.name;
        EXPECT_TRUE(archive.compare((size_t)entry.offset, (size_t)entry.length, file) == 0) << entry.name;
    }
}

TEST(ArchiveData, TheSongAndEveryImageHaveTheirKind) {
    const std::string root = TVL02_BUILD_DIR;
    for (int i = 0; i < archiveEntryCount; i++) {
        std::string file = readWhole(root + "/" + archiveDirectory[i].name);
        // Also catches a missing file, and makes the reads of the first three bytes below valid.
        ASSERT_GE(file.size(), 4u) << archiveDirectory[i].name;
        std::string name = archiveDirectory[i].name;
        // The length test comes first because size() - 4 is unsigned and would wrap for a shorter
        // name.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0) {
            // An ID3 tag or an MPEG frame sync at the start.
            bool id3 = file.compare(0, 3, "ID3") == 0;
            // The sync is eleven set bits: 0xFF, then the top three of the next byte. 0xFB passes,
            // 0xC0 does not.
            bool sync = (unsigned char)file[0] == 0xFF && ((unsigned char)file[1] & 0xE0) == 0xE0;
            EXPECT_TRUE(id3 || sync) << name;
        } else {
            EXPECT_EQ((unsigned char)file[0], 0xFF) << name;  // JPEG start of image
            EXPECT_EQ((unsigned char)file[1], 0xD8) << name;
        }
    }
}
