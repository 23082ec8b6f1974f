#include <gtest/gtest.h>

#ifndef _WIN32  // the grid check below forks
#include <sys/wait.h>  // waitpid
#include <unistd.h>    // fork, pipe, read, write, _exit
#endif

#include <algorithm>  // copy
#include <cmath>
#include <cstdlib>    // free
#include <cstring>
#include <vector>

#include "generators/tendrils.h"
#include "support/fresh_process.h"
#include "support/gl_test.h"

static double length(Vec3 v) { return std::sqrt((double)v.x * v.x + (double)v.y * v.y + (double)v.z * v.z); }

// The show's call: step 0.005, spikes of 32, walkers from radius 6, wobble 0.05, pull 0.1.
static void growShowCloud(bool plain, ProgressFn progress = nullptr) {
    if (plain)
        growTendrilsPlainScan(0.005f, 32, 6.0f, 0.05f, 0.1f);
    else
        growTendrils(0.005f, 32, 6.0f, 0.05f, 0.1f, progress);
}

static int progressCalls = 0;
static void countProgress() { progressCalls++; }

// The cloud is a start-up asset that Scene A draws: a test that grows one gives back the cloud
// (or the absence of one) it found.
struct SavedCloud {
    Vec3* points = nullptr;
    std::vector<Vec3> copy;
};

static SavedCloud saveCloud() {
    SavedCloud saved;
    saved.points = tendrilPoints;
    if (tendrilPoints) saved.copy.assign(tendrilPoints, tendrilPoints + tendrilPointCount);
    return saved;
}

static void restoreCloud(const SavedCloud& saved) {
    if (!saved.points) free(tendrilPoints);  // the generator made the buffer
    tendrilPoints = saved.points;
    tendrilPointCount = (int)saved.copy.size();
    std::copy(saved.copy.begin(), saved.copy.end(), saved.points);
}

// One cloud for the whole suite, grown as start-up grows it (progress steps counted).
class TendrilCloud : public ::testing::Test {
protected:
    static std::vector<Vec3> cloud;
    static int progressSteps;
    static SavedCloud found;
    static void SetUpTestSuite() {
        requireGlContext();
        found = saveCloud();
        progressCalls = 0;
        growShowCloud(false, countProgress);
        progressSteps = progressCalls;
        cloud.assign(tendrilPoints, tendrilPoints + tendrilPointCount);
    }
    static void TearDownTestSuite() { restoreCloud(found); }
};
std::vector<Vec3> TendrilCloud::cloud;
int TendrilCloud::progressSteps;
SavedCloud TendrilCloud::found;

TEST_F(TendrilCloud, FillsAllPointsFromTheOrigin) {
    ASSERT_EQ(tendrilPointCount, TENDRIL_POINTS);
    ASSERT_EQ(cloud.size(), (size_t)TENDRIL_POINTS);
    EXPECT_EQ(cloud[0].x, 0.0f);
    EXPECT_EQ(cloud[0].y, 0.0f);
    EXPECT_EQ(cloud[0].z, 0.0f);
    for (const Vec3& p : cloud) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // A step every 2048 points when a walker's point lands on the multiple; spikes can skip one.
    EXPECT_GE(progressSteps, 1);
    EXPECT_LE(progressSteps, 16);
}

TEST_F(TendrilCloud, HeightsStayInsideTheWrap) {
    for (int i = 0; i < TENDRIL_POINTS; i++) {
        ASSERT_GT(cloud[i].y, -8.0f) << "point " << i;
        ASSERT_LT(cloud[i].y, 8.0f) << "point " << i;
    }
}

// Only point 0 is solid at first: the first walker passes its own trail (consecutive points
// 0.005 apart, well within reach) and sticks only on reaching the origin, laying its spike from
// there through its position; after a stick the new walker's start is stored unmoved. Where the
// first walker goes depends on the generator's position when the cloud grows; the rule for the
// steps holds for the cloud of a fresh process (a wrap of the height may cut a walk short).
TEST_F(TendrilCloud, TheFirstWalkerCanOnlyStickToTheOrigin) {
    auto firstWalker = [] {
        const double reach = 0.005 * 32;
        EXPECT_NEAR(length(cloud[1]), 6.0, 0.0051);  // one step from the sphere: its first move
        int n = 1;
        while (n < TENDRIL_POINTS && length(cloud[n]) > reach) n++;
        ASSERT_LT(n + 32, TENDRIL_POINTS);
        EXPECT_GT(n, (int)((6.0 - reach) / 0.005));  // at most one step of 0.005 per point
        for (int k = 1; k < 32; k++) {
            const Vec3& s = cloud[n + k];
            EXPECT_NEAR(s.x, cloud[n].x * k * 0.125, 1e-6) << "spike point " << k;
            EXPECT_NEAR(s.y, cloud[n].y * k * 0.125, 1e-6) << "spike point " << k;
            EXPECT_NEAR(s.z, cloud[n].z * k * 0.125, 1e-6) << "spike point " << k;
        }
        EXPECT_NEAR(length(cloud[n + 32]), 6.0, 1e-5);  // the next walker's start
    };
    EXPECT_EXIT(checkAndExit(firstWalker), ::testing::ExitedWithCode(0), "");
}

// The plain scan grows in a forked child: POSIX only.
#ifndef _WIN32
static void writeAll(int fd, const void* data, size_t size) {
    const char* p = (const char*)data;
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n <= 0) _exit(1);
        p += n;
        size -= (size_t)n;
    }
}

static bool readAll(int fd, void* data, size_t size) {
    char* p = (char*)data;
    while (size > 0) {
        ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= (size_t)n;
    }
    return true;
}

struct GrowthResult {
    uint64_t draws;
    uint32_t seed;
    int count;
};

// The grid search must find what the plain scan finds, point for point and draw for draw. The
// shared generator cannot be rewound, so a forked child grows the plain cloud from the same
// seed and sends it back. The child draws no progress steps: it must not talk to the display.
TEST(TendrilIndex, GridGrowsTheSameCloudAsThePlainScan) {
    requireGlContext();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        uint64_t draws = randomDrawCount();
        growShowCloud(true);
        GrowthResult r{randomDrawCount() - draws, randomSeed(), tendrilPointCount};
        writeAll(fds[1], &r, sizeof(r));
        writeAll(fds[1], tendrilPoints, sizeof(Vec3) * TENDRIL_POINTS);
        _exit(0);
    }
    close(fds[1]);
    SavedCloud found = saveCloud();
    uint64_t draws = randomDrawCount();
    growShowCloud(false);
    GrowthResult grid{randomDrawCount() - draws, randomSeed(), tendrilPointCount};
    std::vector<Vec3> gridCloud(tendrilPoints, tendrilPoints + TENDRIL_POINTS);
    restoreCloud(found);
    GrowthResult plain;
    std::vector<Vec3> plainCloud(TENDRIL_POINTS);
    bool received = readAll(fds[0], &plain, sizeof(plain)) &&
                    readAll(fds[0], plainCloud.data(), sizeof(Vec3) * TENDRIL_POINTS);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(received);
    EXPECT_EQ(grid.count, plain.count);
    EXPECT_EQ(grid.draws, plain.draws);
    EXPECT_EQ(grid.seed, plain.seed);
    EXPECT_GT(grid.draws, 6u * 1000);
    int first = -1;
    for (int i = 0; i < TENDRIL_POINTS && first < 0; i++)
        if (memcmp(&gridCloud[i], &plainCloud[i], sizeof(Vec3)) != 0) first = i;
    EXPECT_EQ(first, -1) << "the clouds part at point " << first;
}
#endif

TEST(TendrilWalker, SpawnsOnTheSphereFacingTheOrigin) {
    for (float radius : {6.0f, 1.5f}) {
        uint64_t draws = randomDrawCount();
        Vec3 p, dir;
        spawnTendrilWalker(&p, &dir, radius);
        EXPECT_EQ(randomDrawCount() - draws, 6u);
        EXPECT_NEAR(length(p), radius, 1e-5 * radius);
        EXPECT_NEAR(length(dir), 1.0, 1e-6);
        EXPECT_NEAR(dir.x * p.x + dir.y * p.y + dir.z * p.z, -radius, 1e-5 * radius);
    }
}

// One lattice step of step / |q| along each axis the direction leans on, then y wraps. A sum
// that rounds to 8 on the way to float must wrap too: the height stays strictly inside.
TEST(TendrilWalker, MovesOneLatticeStepAndWrapsTheHeight) {
    const float step = 0.005f;
    const float diagonal = (float)(1 / std::sqrt(3.0));
    struct { Vec3 p, dir, moved; } cases[] = {
        {{3, 7.995f, 0}, {0, 1, 0}, {3, 0, 0}},
        {{3, -7.995f, 0}, {0, -1, 0}, {3, 0, 0}},
        {{3, 7.999f, 0}, {0, 1, 0}, {3, 0.004f, 0}},
        {{3, 2, 1}, {0.3f, -0.2f, 0.93f}, {3, 2, 1.005f}},
        {{3, 2, 1}, {diagonal, diagonal, -diagonal}, {3.0028868f, 2.0028868f, 0.9971132f}},
    };
    for (const auto& c : cases) {
        Vec3 p = c.p, dir = c.dir;
        uint64_t draws = randomDrawCount();
        moveTendrilWalker(&p, &dir, step, 0.05f, 0.1f);
        EXPECT_EQ(randomDrawCount() - draws, 6u);
        EXPECT_NEAR(p.x, c.moved.x, 2e-6);
        EXPECT_NEAR(p.y, c.moved.y, 2e-6);
        EXPECT_NEAR(p.z, c.moved.z, 2e-6);
        EXPECT_GT(p.y, -8.0f);
        EXPECT_LT(p.y, 8.0f);
        EXPECT_NEAR(length(dir), 1.0, 1e-6);
    }
}

// Without wobble the turn is deterministic: outside the unit sphere the pull draws the walker
// towards the y axis, inside it pushes it away, and there is a steady upward bias.
TEST(TendrilWalker, PullTowardsTheAxisOutsideAwayInside) {
    struct { Vec3 p; double xSign; } cases[] = {{{3, 0, 0}, -1}, {{0.5f, 0, 0}, 1}, {{-2, 1, 0}, 1}, {{-0.5f, 0.2f, 0}, -1}};
    for (const auto& c : cases) {
        Vec3 p = c.p, dir{0, 0, 1};
        moveTendrilWalker(&p, &dir, 0.005f, 0.0f, 0.1f);
        EXPECT_EQ(dir.x > 0 ? 1.0 : -1.0, c.xSign) << "from x " << c.p.x;
        EXPECT_GT(dir.y, 0.0f);
    }
}
