// The key table of the settings file and the rules of loading it.
#include "settings/settings_keys.h"

namespace {

using PS = ProgramSettings;

}  // namespace

// The first four sections' keys end in a colon that is part of the key; the
// "GAME" keys have none.
const SettingKey g_settingKeys[kSettingKeyCount] = {
    {"SPEED", "PlaySpeed:", "playSpeed", &PS::m_nPlaySpeed, nullptr, nullptr, true},
    {"GENERAL", "AlwaysHint:", "alwaysHint", nullptr, &PS::m_bAlwaysHint, nullptr, true},
    {"GENERAL", "MinimizeToTray:", "minimizeToTray", nullptr, &PS::m_bMinimizeToTray, nullptr,
     true},
    {"GENERAL", "AlwaysOnTop:", "alwaysOnTop", nullptr, &PS::m_bAlwaysOnTop, nullptr, true},
    {"AUTO-PLAY", "AlwaysPlayAgain:", "alwaysPlayAgain", nullptr, &PS::m_bAlwaysPlayAgain, nullptr,
     true},
    {"AUTO-PLAY", "PlayTime:", "playTime", &PS::m_nPlayTime, nullptr, nullptr, true},
    {"SOUND", "PlaySoundOnStart2:", "playSoundOnStart", nullptr, &PS::m_bPlaySoundOnStart, nullptr,
     true},
    {"SOUND", "SoundFile:", "soundFile", nullptr, nullptr, &PS::m_strSoundFile, true},
    {"GAME", "fiveinarow", "fiveInARow", nullptr, &PS::m_bFiveInARow, nullptr, false},
    {"GAME", "boosts", "useBoosts", nullptr, &PS::m_bUseBoosts, nullptr, true},
    {"GAME", "completegames", "completeGames", nullptr, &PS::m_bCompleteGames, nullptr, false},
    {kDeepSearchSection, kDeepSearchKey, "deepSearch", nullptr, &PS::m_bDeepSearch, nullptr, true,
     false},
};

void ReadSettings(const SettingsReader& reader, bool readGameKeys, ProgramSettings& settings) {
    const ProgramSettings defaults;
    for (const SettingKey& k : g_settingKeys) {
        if (!k.bReadAtStart && !readGameKeys) {
            continue;
        }
        if (k.pnField != nullptr) {
            settings.*k.pnField = reader.readInt(k.szSection, k.szKey, defaults.*k.pnField);
        } else if (k.pbField != nullptr) {
            settings.*k.pbField =
                reader.readInt(k.szSection, k.szKey, defaults.*k.pbField ? 1 : 0) != 0;
        } else {
            settings.*k.pstrField = reader.readString(k.szSection, k.szKey, defaults.*k.pstrField);
        }
    }
    FixUpSettings(settings);
}

void FixUpSettings(ProgramSettings& settings) {
    if (settings.m_nPlaySpeed < kPlaySpeedMin || settings.m_nPlaySpeed > kPlaySpeedMax) {
        settings.m_nPlaySpeed = ProgramSettings().m_nPlaySpeed;
    }
    // Only an index that really sets a limit forces play-again: a negative one
    // sets none, and forcing it would play game after game without end.
    if (PlayTimeLimitMs(settings.m_nPlayTime) > 0) {
        settings.m_bAlwaysPlayAgain = true;
    }
}

namespace {

void WriteKey(const SettingsWriter& writer, const ProgramSettings& settings, const SettingKey& k) {
    if (k.pnField != nullptr) {
        writer.writeInt(k.szSection, k.szKey, settings.*k.pnField);
    } else if (k.pbField != nullptr) {
        writer.writeInt(k.szSection, k.szKey, settings.*k.pbField ? 1 : 0);
    } else {
        writer.writeString(k.szSection, k.szKey, settings.*k.pstrField);
    }
}

}  // namespace

void WriteSettings(const SettingsWriter& writer, const ProgramSettings& settings) {
    for (const SettingKey& k : g_settingKeys) {
        if (k.bWrittenByDialog) {
            WriteKey(writer, settings, k);
        }
    }
}

bool WriteSettingKey(const SettingsWriter& writer, const ProgramSettings& settings,
                     const char* szSection, const char* szKey) {
    for (const SettingKey& k : g_settingKeys) {
        if (std::string(k.szSection) == szSection && std::string(k.szKey) == szKey) {
            WriteKey(writer, settings, k);
            return true;
        }
    }
    return false;
}
