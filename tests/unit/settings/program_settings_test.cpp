// The settings record's defaults and the play-time list.
#include <gtest/gtest.h>

#include "settings/program_settings.h"

TEST(ProgramSettings, DefaultsWithoutAnyFile) {
    ProgramSettings s;
    EXPECT_EQ(s.m_nPlaySpeed, 4);
    EXPECT_TRUE(s.m_bAlwaysHint);
    EXPECT_FALSE(s.m_bMinimizeToTray);
    EXPECT_TRUE(s.m_bAlwaysOnTop);
    EXPECT_TRUE(s.m_bAlwaysPlayAgain);
    EXPECT_EQ(s.m_nPlayTime, 6);
    EXPECT_FALSE(s.m_bPlaySoundOnStart);
    EXPECT_EQ(s.m_strSoundFile, "Tallowin.wav");
    EXPECT_FALSE(s.m_bFiveInARow);
    EXPECT_FALSE(s.m_bUseBoosts);
    EXPECT_FALSE(s.m_bCompleteGames);
}

TEST(ProgramSettings, PlayTimeLimits) {
    struct Case {
        int index;
        long long ms;
    };
    const Case cases[] = {{0, 3600000},  {1, 7200000},  {2, 14400000}, {3, 28800000},
                          {4, 57600000}, {5, 86400000}, {6, 0},        {7, 0},
                          {-1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlayTimeLimitMs(c.index), c.ms) << c.index;
    }
}
