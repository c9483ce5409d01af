// The engine's bench signature: best paths, values and simulation counts over
// the fixed bench positions. A change here is a change of the engine's play;
// update the recorded value only for a change that is meant.
#include <gtest/gtest.h>

#include "engine/benchmark.h"

TEST(BenchSignature, MatchesTheRecordedEngine) {
    EXPECT_EQ(BenchSignature(), 0x5985113Fu);
}

TEST(BenchSignature, WorstCaseSearchesFortyByForty) {
    for (int i = 0; i < kBenchPositionCount; ++i) {
        if (std::string(kBenchPositions[i].name).rfind("worst case", 0) == 0) {
            EXPECT_EQ(RunBenchPosition(kBenchPositions[i]).simulations, 40 + 40 * 40);
            return;
        }
    }
    FAIL() << "no worst-case position in the bench list";
}
