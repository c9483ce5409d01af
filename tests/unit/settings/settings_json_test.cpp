// The settings as loaded, as one JSON object for the diagnostics trace.
#include <gtest/gtest.h>

#include "settings/settings_json.h"

TEST(SettingsJson, EveryFieldUnderItsName) {
    EXPECT_EQ(SettingsToJson(ProgramSettings()),
              "{\"playSpeed\":4,\"alwaysHint\":true,\"minimizeToTray\":false,"
              "\"alwaysOnTop\":true,\"alwaysPlayAgain\":true,\"playTime\":6,"
              "\"playSoundOnStart\":false,\"soundFile\":\"Tallowin.wav\","
              "\"fiveInARow\":false,\"useBoosts\":false,\"completeGames\":false,"
              "\"deepSearch\":false}");

    ProgramSettings s;
    s.m_nPlaySpeed = 10;
    s.m_nPlayTime = -1;
    s.m_bMinimizeToTray = true;
    s.m_bFiveInARow = true;
    const std::string json = SettingsToJson(s);
    EXPECT_NE(json.find("\"playSpeed\":10,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"playTime\":-1,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"minimizeToTray\":true,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"fiveInARow\":true,"), std::string::npos) << json;
}

TEST(SettingsJson, SoundFileEscaped) {
    struct Case {
        const char* file;
        const char* json;
    };
    const Case cases[] = {
        {"C:\\Sounds\\ding.wav", "\"C:\\\\Sounds\\\\ding.wav\""},
        {"say \"hi\".wav", "\"say \\\"hi\\\".wav\""},
        {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
        {"\x01\x1f", "\"\\u0001\\u001f\""},
        // code-page bytes, not UTF-8: each one escaped on its own
        {"caf\xe9.wav", "\"caf\\u00e9.wav\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        ProgramSettings s;
        s.m_strSoundFile = c.file;
        const std::string expected = std::string("\"soundFile\":") + c.json + ",";
        EXPECT_NE(SettingsToJson(s).find(expected), std::string::npos)
            << SettingsToJson(s) << " lacks " << expected;
    }
}
