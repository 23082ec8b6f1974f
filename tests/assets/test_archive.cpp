#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/archive.h"
#include "support/temp_dir.h"

// An archive laid out exactly as the built-in directory says, filled with a byte pattern that
// tells every position apart, so a wrong offset or length shows.
static unsigned char patternByte(long i) { return (unsigned char)((i * 131 + 7) % 251); }

// The end of the last entry equals the whole size only because the entries run from offset 0
// without gaps.
static long archiveLength() {
    const ArchiveEntry& last = archiveDirectory[archiveEntryCount - 1];
    return (long)last.offset + last.length;
}

static std::string patternBytes(long length) {
    std::string bytes((size_t)length, '\0');
    // The pattern starts 7, 138, 18; as 251 is prime, any 251 neighbouring bytes all differ.
    for (long i = 0; i < length; i++) bytes[(size_t)i] = (char)patternByte(i);
    return bytes;
}

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { dir = enterTempDir(); }
    void TearDown() override { leaveTempDir(dir); }
    TempDir dir;
};

TEST(ArchiveDirectory, ListsTheShowsFilesInOrderWithoutGaps) {
    ASSERT_EQ(archiveEntryCount, 31);
    EXPECT_STREQ(archiveDirectory[0].name, "data/Pavronic_Lume_Ora.mp3");
    EXPECT_STREQ(archiveDirectory[30].name, "data/yellowlight.jpg");
    EXPECT_EQ(archiveDirectory[0].offset, 0);
    for (int i = 1; i < archiveEntryCount; i++)
        EXPECT_EQ(archiveDirectory[i].offset, archiveDirectory[i - 1].offset + archiveDirectory[i - 1].length)
            << archiveDirectory[i].name;
}

TEST_F(ArchiveTest, LoadsListedFilesFromTheirOffsets) {
    writeFile("datafile.dat", patternBytes(archiveLength()));
    for (int i = 0; i < archiveEntryCount; i++) {
        const ArchiveEntry& entry = archiveDirectory[i];
        ASSERT_EQ(archiveSize(entry.name), entry.length);
        unsigned char* block = (unsigned char*)archiveLoad(entry.name);
        // Every 997th byte is sampled and the last one checked separately: 2000 bytes would give
        // 0, 997, 1994, then 1999.
        for (int k = 0; k < entry.length; k += 997)
            ASSERT_EQ(block[k], patternByte(entry.offset + k)) << entry.name << " byte " << k;
        ASSERT_GT(entry.length, 0) << entry.name;
        EXPECT_EQ(block[entry.length - 1], patternByte(entry.offset + entry.length - 1));
        // The caller owns both results: the block is released with free, the stream with fclose.
        free(block);
        FILE* stream = archiveOpen(entry.name);
        // The stream must already stand at the entry's first byte, wherever that lies in
        // datafile.dat.
        EXPECT_EQ(fgetc(stream), patternByte(entry.offset));
        fclose(stream);
    }
}

// No datafile.dat is written here, so a load could succeed only by using the loose copy. The size
// comes from the directory alone.
TEST_F(ArchiveTest, ListedFileNeverFallsBackToDiskAndSizeNeedsNoFile) {
    writeFile("data/gridi.jpg", "loose copy");
    EXPECT_EQ(archiveSize("data/gridi.jpg"), archiveFind("data/gridi.jpg")->length);
    EXPECT_EXIT(archiveLoad("data/gridi.jpg"), ::testing::ExitedWithCode(0), "error opening datafile.dat");
    EXPECT_EXIT(archiveOpen("data/gridi.jpg"), ::testing::ExitedWithCode(0), "error opening datafile.dat");
}

TEST_F(ArchiveTest, NamesAreMatchedExactly) {
    // One near miss each: letter case, a leading ./, a backslash, no folder, a trailing space.
    const char* unlisted[] = {"data/Gridi.jpg", "./data/gridi.jpg", "data\\gridi.jpg", "gridi.jpg",
                              "data/gridi.jpg "};
    for (const char* name : unlisted) EXPECT_EQ(archiveFind(name), nullptr) << name;
    // Without this check a lookup that finds nothing at all would pass.
    EXPECT_NE(archiveFind("data/gridi.jpg"), nullptr);
}

TEST_F(ArchiveTest, UnlistedFileLoadsFromDiskWithAWarning) {
    writeFile("data/Gridi.jpg", "abcdef");
    EXPECT_EQ(archiveSize("data/Gridi.jpg"), 6);
    ::testing::internal::CaptureStderr();
    char* block = (char*)archiveLoad("data/Gridi.jpg");
    std::string warnings = ::testing::internal::GetCapturedStderr();
    // The length is passed explicitly, so the test does not depend on a terminating zero after the
    // file's bytes.
    EXPECT_EQ(std::string(block, 6), "abcdef");
    EXPECT_NE(warnings.find("loaded from disk: data/Gridi.jpg"), std::string::npos);
    free(block);

    ::testing::internal::CaptureStderr();
    FILE* stream = archiveOpen("data/Gridi.jpg");
    warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(fgetc(stream), 'a');
    fclose(stream);
    EXPECT_NE(warnings.find("loaded from disk: data/Gridi.jpg"), std::string::npos);
}

TEST_F(ArchiveTest, SizeOfAnUnlistedFileShowsNoWarning) {
    writeFile("extra.bin", "123");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(archiveSize("extra.bin"), 3);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(ArchiveTest, MissingFilesAreFatal) {
    EXPECT_EXIT(archiveLoad("data/missing.jpg"), ::testing::ExitedWithCode(0),
                "error opening file: data/missing.jpg");
    EXPECT_EXIT(archiveOpen("data/missing.jpg"), ::testing::ExitedWithCode(0),
                "error opening file: data/missing.jpg");
    EXPECT_EXIT(archiveSize("data/missing.jpg"), ::testing::ExitedWithCode(0),
                "error opening file: data/missing.jpg");
}

TEST_F(ArchiveTest, AnArchiveCutShortIsFatalNamingTheEntry) {
    const ArchiveEntry& last = archiveDirectory[archiveEntryCount - 1];
    // One missing byte cuts only the last entry; archiveOpen must report it on opening, not at a
    // later read.
    writeFile("datafile.dat", patternBytes(archiveLength() - 1));
    EXPECT_EXIT(archiveLoad(last.name), ::testing::ExitedWithCode(0),
                std::string("datafile.dat is too short for ") + last.name);
    EXPECT_EXIT(archiveOpen(last.name), ::testing::ExitedWithCode(0),
                std::string("datafile.dat is too short for ") + last.name);
    // The entries before the cut still load.
    free(archiveLoad(archiveDirectory[0].name));
}

TEST(ArchiveBesideTheProgram, LiesInTheFolderSeenFromTheProgramsOwn) {
    struct { const char* program; const char* folder; const char* path; } cases[] = {
        {"/usr/bin/tvl02", "../share/tvl02/", "/usr/bin/../share/tvl02/datafile.dat"},
        {"/usr/games/tvl02-capture", "../share/tvl02/", "/usr/games/../share/tvl02/datafile.dat"},
        {"/home/a b/opt/bin/tvl02", "../share/tvl02/", "/home/a b/opt/bin/../share/tvl02/datafile.dat"},
        {"/tvl02", "../share/tvl02/", "/../share/tvl02/datafile.dat"},
        {"C:/Users/a/Downloads/tvl02/tvl02.exe", "", "C:/Users/a/Downloads/tvl02/datafile.dat"},
        {"tvl02", "", ""},  // no folder to start from
        {"", "../share/tvl02/", ""},
    };
    for (auto c : cases) EXPECT_EQ(dataPathBesideProgram(c.program, c.folder, "datafile.dat"), c.path) << c.program;
}
