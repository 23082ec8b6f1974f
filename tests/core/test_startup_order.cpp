#include <gtest/gtest.h>
#include <unistd.h>  // chdir, mkstemp, close, unlink

#include <cstdio>
#include <cstdlib>  // mkstemp
#include <string>
#include <vector>

#include "core/assets.h"  // prepareGl, loadAssets
#include "render/show_assets.h"  // showStarted
#include "generators/city.h"
#include "generators/tendrils.h"
#include "geometry/math.h"  // randomDrawCount
#include "support/fresh_process.h"
#include "support/gl_test.h"  // requireGlContext

namespace {

// The city's counts and its five level tables, then the generator's draws so far.
std::vector<long> cityRecord() {
    std::vector<long> r = {city.wallVertexCount, city.wallQuadCount, city.roofVertexCount,  city.roofQuadCount,
                           city.groundVertexCount, city.groundQuadCount, city.lampCount, city.windowLightCount,
                           city.blockCount};
    for (const int* table : {city.levelWallQuads, city.levelRoofQuads, city.levelLamps, city.levelWindowLights, city.levelGroundQuads})
        r.insert(r.end(), table, table + CITY_LEVELS);
    r.push_back((long)randomDrawCount());
    return r;
}

void writeRecord(const std::string& path, const std::vector<long>& r) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(r.data(), sizeof(long), r.size(), f), r.size());
    ASSERT_EQ(fclose(f), 0);
}

std::vector<long> readRecord(const std::string& path) {
    std::vector<long> r(9 + 5 * CITY_LEVELS + 1);
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return {};
    size_t got = fread(r.data(), sizeof(long), r.size(), f);
    fclose(f);
    return got == r.size() ? r : std::vector<long>();
}

}  // namespace

// The real start-up on the test context draws nothing from the generator before the city: the
// city it makes, and the draws it has taken once the cloud is grown, are those of buildCity and
// growTendrils alone from the fresh seed. Each runs in a fresh process.
TEST(StartupOrder, NothingDrawsBeforeTheCity) {
    // A death test's child runs this body again from the start: it takes the file the parent
    // made from the environment it inherits.
    const char* inherited = getenv("TVL02_CITY_RECORD");
    std::string path = inherited ? inherited : "";
    if (!inherited) {
        char name[] = "/tmp/tvl02-city-XXXXXX";
        int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path = name;
        setenv("TVL02_CITY_RECORD", name, 1);
    }
    EXPECT_EXIT(checkAndExit([&] {
                    ASSERT_EQ(randomDrawCount(), 0u);
                    buildCity();
                    growTendrils(0.005f, 32, 6.0f, 0.05f, 0.1f);  // no progress: no window here
                    writeRecord(path, cityRecord());
                }),
                ::testing::ExitedWithCode(0), "");
    const std::vector<long> alone = readRecord(path);
    ASSERT_FALSE(alone.empty());
    EXPECT_GT(alone[8], 0) << "blocks";
    EXPECT_EXIT(checkAndExit([&] {
                    ASSERT_EQ(chdir(TVL02_BUILD_DIR), 0);
                    requireGlContext();  // the window, then prepareGl as start-up calls it
                    EXPECT_EQ(randomDrawCount(), 0u) << "after prepareGl";
                    showStarted = 0;
                    loadAssets();
                    EXPECT_EQ(cityRecord(), alone);
                }),
                ::testing::ExitedWithCode(0), "");
    if (inherited) return;
    unsetenv("TVL02_CITY_RECORD");
    unlink(path.c_str());
}
