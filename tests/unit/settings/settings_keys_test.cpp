// The settings file's key table and the rules of loading: what is read, what
// waits for the options dialog, and the fix-ups after reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_keys.h"
#include "tests/unit/settings/fake_settings_file.h"

namespace {

void ExpectSame(const ProgramSettings& a, const ProgramSettings& b) {
    EXPECT_EQ(a.m_nPlaySpeed, b.m_nPlaySpeed);
    EXPECT_EQ(a.m_bAlwaysHint, b.m_bAlwaysHint);
    EXPECT_EQ(a.m_bMinimizeToTray, b.m_bMinimizeToTray);
    EXPECT_EQ(a.m_bAlwaysOnTop, b.m_bAlwaysOnTop);
    EXPECT_EQ(a.m_bAlwaysPlayAgain, b.m_bAlwaysPlayAgain);
    EXPECT_EQ(a.m_nPlayTime, b.m_nPlayTime);
    EXPECT_EQ(a.m_bPlaySoundOnStart, b.m_bPlaySoundOnStart);
    EXPECT_EQ(a.m_strSoundFile, b.m_strSoundFile);
    EXPECT_EQ(a.m_bFiveInARow, b.m_bFiveInARow);
    EXPECT_EQ(a.m_bUseBoosts, b.m_bUseBoosts);
    EXPECT_EQ(a.m_bCompleteGames, b.m_bCompleteGames);
}

}  // namespace

TEST(SettingsKeys, FixUps) {
    struct Case {
        int speed;
        int playTime;
        bool playAgain;
        int speedAfter;
        bool playAgainAfter;
    };
    const Case cases[] = {
        {0, 6, false, 4, false},
        {11, 6, false, 4, false},
        {-3, 6, false, 4, false},
        {1, 6, false, 1, false},
        {10, 6, false, 10, false},
        // a limit forces play-again, so that its expiry is what ends the games
        {7, 0, false, 7, true},
        {7, 2, false, 7, true},
        {7, 5, false, 7, true},
        // no limit: play-again stays as the user set it
        {7, 6, false, 7, false},
        {7, 7, false, 7, false},
        {7, -1, false, 7, false},
        {7, 2, true, 7, true},
    };
    for (const Case& c : cases) {
        ProgramSettings s;
        s.m_nPlaySpeed = c.speed;
        s.m_nPlayTime = c.playTime;
        s.m_bAlwaysPlayAgain = c.playAgain;
        FixUpSettings(s);
        EXPECT_EQ(s.m_nPlaySpeed, c.speedAfter) << c.speed;
        EXPECT_EQ(s.m_bAlwaysPlayAgain, c.playAgainAfter) << c.playTime << " " << c.playAgain;
        EXPECT_EQ(s.m_nPlayTime, c.playTime) << "the play-time index stays as read";
    }
}

TEST(SettingsKeys, WritesElevenKeysInFileOrder) {
    FakeSettingsFile file;
    std::vector<std::string> order;
    WriteSettings(file.Writer(&order), ProgramSettings());
    const std::vector<std::string> expected = {
        "SPEED/PlaySpeed:=4",
        "GENERAL/AlwaysHint:=1",
        "GENERAL/MinimizeToTray:=0",
        "GENERAL/AlwaysOnTop:=1",
        "AUTO-PLAY/AlwaysPlayAgain:=1",
        "AUTO-PLAY/PlayTime:=6",
        "SOUND/PlaySoundOnStart2:=0",
        "SOUND/SoundFile:=Tallowin.wav",
        "GAME/fiveinarow=0",
        "GAME/boosts=0",
        "GAME/completegames=0",
    };
    EXPECT_EQ(order, expected);
}

TEST(SettingsKeys, MissingKeysGiveStaticDefaultsNotTheValuesInMemory) {
    FakeSettingsFile empty;
    ProgramSettings s = AllChanged();
    ReadSettings(empty.Reader(), true, s);
    ExpectSame(s, ProgramSettings());
}

TEST(SettingsKeys, WhatIsWrittenIsReadBackOnceOptionsWereAccepted) {
    FakeSettingsFile file;
    std::vector<std::string> order;
    ProgramSettings saved = AllChanged();
    saved.m_nPlayTime = 6;  // no limit, so play-again keeps its value
    WriteSettings(file.Writer(&order), saved);
    ProgramSettings loaded;
    ReadSettings(file.Reader(), true, loaded);
    ExpectSame(loaded, saved);
}

TEST(SettingsKeys, GameKeysWaitForTheOptionsDialog) {
    FakeSettingsFile file;
    file.values = {{"GAME/fiveinarow", "1"}, {"GAME/boosts", "1"}, {"GAME/completegames", "1"}};

    ProgramSettings atStart;
    ReadSettings(file.Reader(), false, atStart);
    EXPECT_FALSE(atStart.m_bFiveInARow);
    EXPECT_FALSE(atStart.m_bCompleteGames);
    EXPECT_TRUE(atStart.m_bUseBoosts);

    // Before the dialog was accepted the in-memory values stand, whatever the file says.
    ProgramSettings inMemory;
    inMemory.m_bFiveInARow = true;
    file.values = {{"GAME/fiveinarow", "0"}};
    ReadSettings(file.Reader(), false, inMemory);
    EXPECT_TRUE(inMemory.m_bFiveInARow);

    file.values = {{"GAME/fiveinarow", "1"}, {"GAME/boosts", "0"}, {"GAME/completegames", "1"}};
    ProgramSettings afterOptions;
    ReadSettings(file.Reader(), true, afterOptions);
    EXPECT_TRUE(afterOptions.m_bFiveInARow);
    EXPECT_TRUE(afterOptions.m_bCompleteGames);
    EXPECT_FALSE(afterOptions.m_bUseBoosts);
}

TEST(SettingsKeys, ReadingAppliesTheFixUps) {
    struct Case {
        std::map<std::string, std::string> values;
        int speed;
        bool playAgain;
    };
    const Case cases[] = {
        {{{"SPEED/PlaySpeed:", "0"}}, 4, true},
        {{{"SPEED/PlaySpeed:", "11"}}, 4, true},
        {{{"SPEED/PlaySpeed:", "-3"}}, 4, true},
        {{{"SPEED/PlaySpeed:", "7"}}, 7, true},
        // the colon is part of the key: without it the line is another key
        {{{"SPEED/PlaySpeed", "7"}}, 4, true},
        {{{"AUTO-PLAY/PlayTime:", "2"}, {"AUTO-PLAY/AlwaysPlayAgain:", "0"}}, 4, true},
        {{{"AUTO-PLAY/PlayTime:", "6"}, {"AUTO-PLAY/AlwaysPlayAgain:", "0"}}, 4, false},
    };
    for (const Case& c : cases) {
        FakeSettingsFile file;
        file.values = c.values;
        ProgramSettings s;
        ReadSettings(file.Reader(), false, s);
        EXPECT_EQ(s.m_nPlaySpeed, c.speed) << c.values.begin()->first;
        EXPECT_EQ(s.m_bAlwaysPlayAgain, c.playAgain) << c.values.begin()->first;
    }
}

// Options > Deep search keeps a key of its own: read at start like the
// dialog's own keys, never written by the dialog, written alone by the menu.
TEST(SettingsKeys, DeepSearchIsTheMenusKeyReadAtStartAndWrittenAlone) {
    FakeSettingsFile file;
    file.values = {{"SEARCH/DeepSearch:", "1"}};
    ProgramSettings atStart;
    ReadSettings(file.Reader(), false, atStart);
    EXPECT_TRUE(atStart.m_bDeepSearch);

    ProgramSettings on;
    on.m_bDeepSearch = true;
    FakeSettingsFile written;
    std::vector<std::string> order;
    WriteSettings(written.Writer(&order), on);
    EXPECT_EQ(written.values.count("SEARCH/DeepSearch:"), 0u);
    order.clear();
    EXPECT_TRUE(WriteSettingKey(written.Writer(&order), on, kDeepSearchSection, kDeepSearchKey));
    EXPECT_EQ(order, std::vector<std::string>{"SEARCH/DeepSearch:=1"});
    order.clear();
    EXPECT_FALSE(WriteSettingKey(written.Writer(&order), on, "SEARCH", "Deep"));
    EXPECT_TRUE(order.empty());
}
