// The asset table on the real data: in a fresh process, as start-up runs it.
#include <gtest/gtest.h>
#include <unistd.h>  // chdir

#include "core/assets.h"
#include "generators/tendrils.h"  // tendrilPointCount, TENDRIL_POINTS
#include "render/texture.h"       // loadCount
#include "support/fresh_process.h"
#include "support/gl_test.h"

// prepareGl's three solid textures and the 32 rows that step once each come to 35 steps; the
// growth adds one per multiple of 2048 it lands on, at most 16. A step draws the bar to
// loadCount / 50 before counting itself, so the last one drawn must be at most 50.
TEST(AssetTable, EveryRowStepsTheLoadBarAndTheBarStaysInsideThePicture) {
    auto table = [] {
        ASSERT_EQ(chdir(TVL02_BUILD_DIR), 0);
        ASSERT_EQ(showStarted, 0);
        ASSERT_EQ(loadCount, 0);
        requireGlContext();
        EXPECT_EQ(loadCount, 3) << "the solid textures before the table";
        loadAssets();
        EXPECT_EQ(tendrilPointCount, TENDRIL_POINTS);
        EXPECT_NE(showAssets.showFont, nullptr);
        EXPECT_GE(loadCount, 3 + 32 + 1);
        EXPECT_LE(loadCount, 3 + 32 + 16);
        EXPECT_LE(loadCount - 1, 50) << "the bar would run past the picture's edge";
    };
    EXPECT_EXIT(checkAndExit(table), ::testing::ExitedWithCode(0), "");
}
