// The options dialog's rules without its window: the speed caption, what the
// dialog shows when it opens, and how its values move through the user's
// actions (play-again ticked and unticked, a play time picked, Default).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/program_options.h"
#include "settings/settings_keys.h"
#include "tests/unit/settings/fake_settings_file.h"

namespace {

TEST(ProgramOptions, SpeedCaption) {
    EXPECT_EQ(SpeedCaption(7), "Play Speed        7  ");
    EXPECT_EQ(SpeedCaption(1), "Play Speed        1  ");
    EXPECT_EQ(SpeedCaption(10), "Play Speed        10  ");
}

TEST(ProgramOptions, PlayTimeListTextsInIndexOrder) {
    const std::vector<std::string> texts(g_szPlayTimeTexts, g_szPlayTimeTexts + kPlayTimeEntries);
    const std::vector<std::string> expected = {"1 hour",  "2 hour",  "4 hour",    "8 hour",
                                               "16 hour", "24 hour", "Never Stop"};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(std::string(g_szPlayTimeTexts[kPlayTimeNeverStop]), "Never Stop");
}

TEST(ProgramOptions, OpensWithTheRecordsValues) {
    struct Case {
        int speed;
        int playTime;
        int slider;
        int selection;
    };
    const Case cases[] = {
        {7, 3, 7, 3},
        {1, 0, 1, 0},
        {10, 6, 10, 6},
        // what the slider cannot show puts it at 4
        {0, 6, 4, 6},
        {11, 6, 4, 6},
        {-3, 6, 4, 6},
        // an index outside the list selects nothing
        {4, 7, 4, kNoSelection},
        {4, -1, 4, kNoSelection},
        {4, 1000, 4, kNoSelection},
    };
    for (const Case& c : cases) {
        ProgramSettings s;
        s.m_nPlaySpeed = c.speed;
        s.m_nPlayTime = c.playTime;
        s.m_bAlwaysHint = false;
        s.m_strSoundFile = "D:\\x.wav";
        const OptionsForm form = OptionsForm::FromSettings(s);
        EXPECT_EQ(form.m_values.m_nPlaySpeed, c.slider) << c.speed;
        EXPECT_EQ(form.m_values.m_nPlayTime, c.selection) << c.playTime;
        EXPECT_FALSE(form.m_values.m_bAlwaysHint);
        EXPECT_EQ(form.m_values.m_strSoundFile, "D:\\x.wav");
    }
}

// The user's actions on the play-again box and the list, one after another.
enum class Act { Untick, Tick, Pick2, Pick6, Default };

TEST(ProgramOptions, PlayAgainAndPlayTimeMoveTogether) {
    struct Case {
        const char* what;
        bool playAgain;
        int playTime;
        std::vector<Act> acts;
        bool playAgainAfter;
        int selectionAfter;
    };
    const Case cases[] = {
        {"unticking switches to Never Stop", true, 3, {Act::Untick}, false, 6},
        {"ticking again keeps Never Stop", true, 3, {Act::Untick, Act::Tick}, true, 6},
        {"a limit picked after ticking again",
         true,
         3,
         {Act::Untick, Act::Tick, Act::Pick2},
         true,
         2},
        // opened unticked with a limit (a record not loaded from a file): the
        // entry stays until the box is ticked and unticked again
        {"ticking keeps what was shown", false, 3, {Act::Tick}, true, 3},
        {"opened unticked, ticked, unticked", false, 3, {Act::Tick, Act::Untick}, false, 6},
        {"picking a limit ticks play-again", false, 6, {Act::Pick2}, true, 2},
        {"picking Never Stop ticks it too", false, 6, {Act::Pick6}, true, 6},
        {"Default", false, 2, {Act::Default}, true, 6},
        {"nothing selected stays so while ticked",
         true,
         kNoSelection,
         {Act::Tick},
         true,
         kNoSelection},
        {"nothing selected, unticked", true, kNoSelection, {Act::Untick}, false, 6},
    };
    for (const Case& c : cases) {
        ProgramSettings s;
        s.m_bAlwaysPlayAgain = c.playAgain;
        s.m_nPlayTime = c.playTime;
        OptionsForm form = OptionsForm::FromSettings(s);
        for (Act act : c.acts) {
            // As the dialog does it: the box has changed, then the rule runs.
            const bool was = form.m_values.m_bAlwaysPlayAgain;
            switch (act) {
                case Act::Untick:
                case Act::Tick:
                    form.m_values.m_bAlwaysPlayAgain = act == Act::Tick;
                    form.PlayAgainChanged(was);
                    break;
                case Act::Pick2:
                    form.PlayTimeSelected(2);
                    break;
                case Act::Pick6:
                    form.PlayTimeSelected(6);
                    break;
                case Act::Default:
                    form.SetDefaults();
                    form.PlayAgainChanged(form.m_values.m_bAlwaysPlayAgain);
                    break;
            }
        }
        EXPECT_EQ(form.m_values.m_bAlwaysPlayAgain, c.playAgainAfter) << c.what;
        EXPECT_EQ(form.IsPlayTimeListEnabled(), c.playAgainAfter) << c.what;
        EXPECT_EQ(form.m_values.m_nPlayTime, c.selectionAfter) << c.what;
    }
}

TEST(ProgramOptions, SoundFileControlsFollowTheStartUpSoundBox) {
    OptionsForm form;
    form.m_values.m_bPlaySoundOnStart = true;
    EXPECT_TRUE(form.IsSoundFileEnabled());
    form.m_values.m_bPlaySoundOnStart = false;
    EXPECT_FALSE(form.IsSoundFileEnabled());
}

// The keys as the file gets them, in order.
std::vector<std::string> Written(const ProgramSettings& settings) {
    FakeSettingsFile file;
    std::vector<std::string> lines;
    WriteSettings(file.Writer(&lines), settings);
    return lines;
}

// Default shows exactly what a missing settings file gives, key by key.
TEST(ProgramOptions, DefaultEqualsTheFilesDefaults) {
    const ProgramSettings s = AllChanged();
    OptionsForm form = OptionsForm::FromSettings(s);
    form.SetDefaults();

    const FakeSettingsFile missing;
    ProgramSettings fromEmptyFile = s;
    ReadSettings(missing.Reader(), true, fromEmptyFile);

    EXPECT_EQ(Written(form.m_values), Written(fromEmptyFile));
    EXPECT_EQ(form.m_values.m_nPlaySpeed, 4);
    EXPECT_EQ(form.m_values.m_nPlayTime, kPlayTimeNeverStop);
    EXPECT_EQ(form.m_values.m_strSoundFile, "Tallowin.wav");
}

}  // namespace
