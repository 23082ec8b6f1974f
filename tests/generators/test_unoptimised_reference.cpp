#include <gtest/gtest.h>

#include <algorithm>  // min
#include <cstdio>     // popen, pclose

#include "generators/generator_outputs.h"
#include "support/fresh_process.h"

// Each differing run is reported with how many of its words differ.
static void expectOutputsEqualTheReference() {
    FILE* pipe = popen(TVL02_BUILD_DIR "/tvl02-reference-generators", "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<GeneratorOutput> reference;
    bool complete = readGeneratorOutputs(pipe, &reference);
    ASSERT_EQ(pclose(pipe), 0);
    ASSERT_TRUE(complete);
    ASSERT_FALSE(reference.empty());
    std::vector<GeneratorOutput> optimised = makeGeneratorOutputs();
    ASSERT_EQ(optimised.size(), reference.size());
    for (size_t i = 0; i < optimised.size(); i++) {
        const GeneratorOutput &a = optimised[i], &b = reference[i];
        ASSERT_EQ(a.name, b.name);
        EXPECT_EQ(a.words.size(), b.words.size()) << a.name;
        size_t n = std::min(a.words.size(), b.words.size()), differing = 0;
        for (size_t k = 0; k < n; k++) differing += a.words[k] != b.words[k];
        EXPECT_EQ(differing, 0u) << a.name << ": " << differing << " of " << n << " words differ";
    }
}

// The optimiser may not change what the source computes: the generators of the optimised
// library make, from a fresh process's random state, the same words as the same sources built
// at -O0.
TEST(OptimisedBuild, GeneratorsEqualTheUnoptimisedBuildBitForBit) {
    EXPECT_EXIT(checkAndExit(expectOutputsEqualTheReference), ::testing::ExitedWithCode(0), "");
}
