// The settings file as the program meets it: INI files written with
// WritePrivateProfileStringA into a folder of the test's own, loaded by
// LoadSettings through CConfig.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "settings/config_win.h"
#include "settings/settings_file_win.h"
#include "state/program_settings.h"
#include "settings/sound_path.h"

namespace {

struct Line {
    const char* section;
    const char* key;
    const char* value;
};

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        char tmp[MAX_PATH];
        GetTempPathA(MAX_PATH, tmp);
        m_folder = std::string(tmp) + "tallowin-settings-" + std::to_string(GetCurrentProcessId()) +
                   "-" + std::to_string(GetTickCount());
        ASSERT_TRUE(CreateDirectoryA(m_folder.c_str(), nullptr)) << m_folder;
    }

    void TearDown() override {
        for (const std::string& f : m_files) {
            DeleteFileA(f.c_str());
        }
        RemoveDirectoryA(m_folder.c_str());
    }

    void Load(const std::string& path) { LoadSettings(CConfig(path), m_gameKeys, m_settings); }

    ProgramSettings m_settings;
    // Whether the options dialog has been accepted.
    GameKeys m_gameKeys = GameKeys::Skip;

    // A new file name for each case, so that no case reads another's file.
    std::string NewFile() {
        m_files.push_back(m_folder + "\\case" + std::to_string(m_files.size()) + ".ini");
        return m_files.back();
    }

    std::string WriteFile(const std::vector<Line>& lines) {
        const std::string path = NewFile();
        for (const Line& l : lines) {
            EXPECT_TRUE(WritePrivateProfileStringA(l.section, l.key, l.value, path.c_str()));
        }
        return path;
    }

    std::string m_folder;
    std::vector<std::string> m_files;
};

}  // namespace

TEST_F(SettingsFile, NoFileGivesEveryDefaultAndCreatesNone) {
    m_settings.m_nPlaySpeed = 9;
    m_settings.m_bAlwaysHint = false;
    m_settings.m_bAlwaysPlayAgain = false;
    m_settings.m_nPlayTime = 2;
    m_settings.m_strSoundFile = "other.wav";
    const std::string path = NewFile();

    Load(path);

    const ProgramSettings d;
    EXPECT_EQ(m_settings.m_nPlaySpeed, d.m_nPlaySpeed);
    EXPECT_EQ(m_settings.m_bAlwaysHint, d.m_bAlwaysHint);
    EXPECT_EQ(m_settings.m_bMinimizeToTray, d.m_bMinimizeToTray);
    EXPECT_EQ(m_settings.m_bAlwaysOnTop, d.m_bAlwaysOnTop);
    EXPECT_EQ(m_settings.m_bAlwaysPlayAgain, d.m_bAlwaysPlayAgain);
    EXPECT_EQ(m_settings.m_nPlayTime, d.m_nPlayTime);
    EXPECT_EQ(m_settings.m_bPlaySoundOnStart, d.m_bPlaySoundOnStart);
    EXPECT_EQ(m_settings.m_strSoundFile, d.m_strSoundFile);
    EXPECT_EQ(m_settings.m_bFiveInARow, d.m_bFiveInARow);
    EXPECT_EQ(m_settings.m_bUseBoosts, d.m_bUseBoosts);
    EXPECT_EQ(m_settings.m_bCompleteGames, d.m_bCompleteGames);
    EXPECT_FALSE(FileExists(path));
}

TEST_F(SettingsFile, SpeedAndPlayTimeAsRead) {
    struct Case {
        std::vector<Line> lines;
        int speed;
        int playTime;
        bool playAgain;
    };
    const Case cases[] = {
        {{{"SPEED", "PlaySpeed:", "7"}}, 7, 6, true},
        {{{"SPEED", "PlaySpeed:", "0"}}, 4, 6, true},
        {{{"SPEED", "PlaySpeed:", "11"}}, 4, 6, true},
        {{{"SPEED", "PlaySpeed:", "-3"}}, 4, 6, true},
        // written by hand without the colon: another key, the default applies
        {{{"SPEED", "PlaySpeed", "7"}}, 4, 6, true},
        // a play-time limit forces play-again on
        {{{"AUTO-PLAY", "PlayTime:", "2"}, {"AUTO-PLAY", "AlwaysPlayAgain:", "0"}}, 4, 2, true},
        {{{"AUTO-PLAY", "PlayTime:", "6"}, {"AUTO-PLAY", "AlwaysPlayAgain:", "0"}}, 4, 6, false},
        // outside the list: kept as read, no limit, play-again as the user set it
        {{{"AUTO-PLAY", "PlayTime:", "9"}, {"AUTO-PLAY", "AlwaysPlayAgain:", "0"}}, 4, 9, false},
        {{{"AUTO-PLAY", "PlayTime:", "-1"}, {"AUTO-PLAY", "AlwaysPlayAgain:", "0"}}, 4, -1, false},
    };
    for (const Case& c : cases) {
        m_settings = ProgramSettings();
        const std::string path = WriteFile(c.lines);
        Load(path);
        const std::string what = std::string(c.lines[0].key) + "=" + c.lines[0].value;
        EXPECT_EQ(m_settings.m_nPlaySpeed, c.speed) << what;
        EXPECT_EQ(m_settings.m_nPlayTime, c.playTime) << what;
        EXPECT_EQ(m_settings.m_bAlwaysPlayAgain, c.playAgain) << what;
    }
}

TEST_F(SettingsFile, GameKeysIgnoredAtStartUp) {
    const std::string path = WriteFile(
        {{"GAME", "fiveinarow", "1"}, {"GAME", "boosts", "1"}, {"GAME", "completegames", "1"}});
    Load(path);
    EXPECT_FALSE(m_settings.m_bFiveInARow);
    EXPECT_FALSE(m_settings.m_bCompleteGames);
    EXPECT_TRUE(m_settings.m_bUseBoosts);

    // Once the options dialog has been accepted the file counts.
    m_gameKeys = GameKeys::Read;
    Load(path);
    EXPECT_TRUE(m_settings.m_bFiveInARow);
    EXPECT_TRUE(m_settings.m_bCompleteGames);
}

TEST_F(SettingsFile, SoundPaths) {
    const std::string folder = GetProgramFolder();
    struct Case {
        const char* file;
        std::string played;
    };
    const Case cases[] = {
        {"sounds\\ding.wav", folder + "\\sounds\\ding.wav"},
        {"D:\\sounds\\ding.wav", "D:\\sounds\\ding.wav"},
        // an empty setting plays nothing, even with the start-up sound on
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string path =
            WriteFile({{"SOUND", "PlaySoundOnStart2:", "1"}, {"SOUND", "SoundFile:", c.file}});
        Load(path);
        EXPECT_TRUE(m_settings.m_bPlaySoundOnStart);
        EXPECT_EQ(m_settings.m_strSoundFile, c.file);
        EXPECT_EQ(StartupSound(m_settings, folder).path, c.played) << c.file;
    }
}

TEST_F(SettingsFile, ProgramFolderHoldsTheProgramAndItsFile) {
    const std::string folder = GetProgramFolder();
    char module[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, module, MAX_PATH);
    ASSERT_GT(n, folder.size());
    EXPECT_EQ(std::string(module, folder.size() + 1), folder + "\\");
    EXPECT_EQ(std::string(module + folder.size() + 1).find('\\'), std::string::npos);
    EXPECT_EQ(CConfig().IniPath(), folder + "\\Tallowin.ini");
}

TEST_F(SettingsFile, SavedFileHasElevenKeysInOrderAndLoadsBack) {
    ProgramSettings saved;
    saved.m_nPlaySpeed = 9;
    saved.m_bAlwaysHint = false;
    saved.m_bMinimizeToTray = true;
    saved.m_nPlayTime = 3;
    saved.m_bPlaySoundOnStart = true;
    saved.m_strSoundFile = "D:\\sounds\\ding.wav";
    saved.m_bFiveInARow = true;
    saved.m_bCompleteGames = true;
    const std::string path = NewFile();
    SaveSettingsFile(CConfig(path), saved);

    // Blank lines and line ends are the profile functions' business.
    std::ifstream in(path);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            text += line + "\n";
        }
    }
    EXPECT_EQ(text,
              "[SPEED]\nPlaySpeed:=9\n"
              "[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\nAlwaysOnTop:=1\n"
              "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=3\n"
              "[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=D:\\sounds\\ding.wav\n"
              "[GAME]\nfiveinarow=1\nboosts=0\ncompletegames=1\n");

    m_gameKeys = GameKeys::Read;
    Load(path);
    EXPECT_EQ(m_settings.m_nPlaySpeed, 9);
    EXPECT_FALSE(m_settings.m_bAlwaysHint);
    EXPECT_TRUE(m_settings.m_bMinimizeToTray);
    EXPECT_EQ(m_settings.m_nPlayTime, 3);
    EXPECT_EQ(m_settings.m_strSoundFile, "D:\\sounds\\ding.wav");
    EXPECT_TRUE(m_settings.m_bFiveInARow);
    EXPECT_TRUE(m_settings.m_bCompleteGames);
}
