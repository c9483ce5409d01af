// The arena's statistics on small tables worked out by hand.
#include <gtest/gtest.h>

#include "tools/arena/stats.h"

TEST(ArenaStats, PairedIntervalOfAHandComputedTable) {
    // Differences 2, 3, 0, 5: mean 2.5, sample variance 13 / 3, standard error
    // sqrt(13 / 3) / 2 = 1.04083, t(3) = 3.18245, half width 3.31244.
    const std::vector<double> player = {10, 12, 9, 15};
    const std::vector<double> engine = {8, 9, 9, 10};
    const Interval ci = PairedCi95(player, engine);
    ASSERT_TRUE(ci.valid);
    EXPECT_NEAR(ci.low, -0.81244, 1e-4);
    EXPECT_NEAR(ci.high, 5.81244, 1e-4);
    EXPECT_DOUBLE_EQ(Mean(player), 11.5);
    EXPECT_DOUBLE_EQ(Median(player), 11);  // even count: the two middle values' mean
    EXPECT_DOUBLE_EQ(Median({5, 1, 3}), 3);
    EXPECT_DOUBLE_EQ(Median({}), 0);
}

TEST(ArenaStats, PairingRemovesTheGamesOwnSpread) {
    // The same gain of 1 on games of very different worth: the paired interval is exact.
    const Interval ci = PairedCi95({101, 6, 51}, {100, 5, 50});
    ASSERT_TRUE(ci.valid);
    EXPECT_DOUBLE_EQ(ci.low, 1);
    EXPECT_DOUBLE_EQ(ci.high, 1);
}

TEST(ArenaStats, NoIntervalFromOnePair) {
    EXPECT_FALSE(PairedCi95({3}, {1}).valid);
    EXPECT_FALSE(PairedCi95({}, {}).valid);
}

TEST(ArenaStats, StudentTAgreesWithTheTablesBeyondItsOwn) {
    struct Case {
        int df;
        double t;
    } cases[] = {{1, 12.7062}, {3, 3.1824},   {30, 2.0423}, {31, 2.0395},
                 {60, 2.0003}, {120, 1.9799}, {999, 1.9623}};
    for (const Case& c : cases) {
        EXPECT_NEAR(StudentT975(c.df), c.t, 2e-4) << "df " << c.df;
    }
}
