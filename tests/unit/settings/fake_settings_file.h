// Test support for the settings file's rules: a file held in memory, read and
// written through the same reader and writer the profile functions stand
// behind, and a settings record with every field away from its default.
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "settings/settings_keys.h"

// A file as its lines "SECTION/key" -> value text; integers are read the way
// the profile functions do (leading digits, default when the key is missing).
struct FakeSettingsFile {
    std::map<std::string, std::string> values;

    SettingsReader Reader() const {
        SettingsReader r;
        r.readInt = [this](const char* section, const char* key, int nDefault) {
            auto it = values.find(std::string(section) + "/" + key);
            return it == values.end() ? nDefault : std::atoi(it->second.c_str());
        };
        r.readString = [this](const char* section, const char* key, const std::string& def) {
            auto it = values.find(std::string(section) + "/" + key);
            return it == values.end() ? def : it->second;
        };
        return r;
    }

    SettingsWriter Writer(std::vector<std::string>* order) {
        SettingsWriter w;
        w.writeInt = [this, order](const char* section, const char* key, int value) {
            values[std::string(section) + "/" + key] = std::to_string(value);
            order->push_back(std::string(section) + "/" + key + "=" + std::to_string(value));
        };
        w.writeString = [this, order](const char* section, const char* key,
                                      const std::string& text) {
            values[std::string(section) + "/" + key] = text;
            order->push_back(std::string(section) + "/" + key + "=" + text);
        };
        return w;
    }
};

// Every field away from its default.
inline ProgramSettings AllChanged() {
    ProgramSettings s;
    s.m_nPlaySpeed = 9;
    s.m_bAlwaysHint = false;
    s.m_bMinimizeToTray = true;
    s.m_bAlwaysOnTop = false;
    s.m_bAlwaysPlayAgain = false;
    s.m_nPlayTime = 9;
    s.m_bPlaySoundOnStart = true;
    s.m_strSoundFile = "D:\\ding.wav";
    s.m_bFiveInARow = true;
    s.m_bUseBoosts = true;
    s.m_bCompleteGames = true;
    return s;
}
