// The settings file's keys: one table of section, key and field that drives
// reading the file, writing it (options dialog) and the diagnostics trace, and
// the rules LoadSettings applies to what it read. Portable; the profile calls
// that carry the values are in config_win.h.
#pragma once

#include <functional>
#include <string>

#include "settings/program_settings.h"

// One key of the file. Exactly one of the three field pointers is set; the
// value used when the key is missing is that field's static default.
struct SettingKey {
    const char* szSection;
    const char* szKey;
    const char* szName;  // readable name in the diagnostics trace
    int ProgramSettings::*pnField;
    bool ProgramSettings::*pbField;
    std::string ProgramSettings::*pstrField;
    // Read already at start-up; the others only once the options dialog has
    // been accepted, so that every run starts with them off.
    bool bReadAtStart;
    // Written with the options dialog's OK; a key of the menu is written by
    // itself when its item is chosen.
    bool bWrittenByDialog = true;
};

inline constexpr int kSettingKeyCount = 12;
// In the order the file is written.
extern const SettingKey g_settingKeys[kSettingKeyCount];

// The two profile reads, with GetPrivateProfileIntA / GetPrivateProfileStringA
// meaning: the default comes back when the key is missing.
struct SettingsReader {
    std::function<int(const char* section, const char* key, int nDefault)> readInt;
    std::function<std::string(const char* section, const char* key, const std::string& def)>
        readString;
};

// The two profile writes.
struct SettingsWriter {
    std::function<void(const char* section, const char* key, int value)> writeInt;
    std::function<void(const char* section, const char* key, const std::string& text)> writeString;
};

// Reads every key into the record, then applies FixUpSettings. The keys not
// read at start (the "GAME" ones) are read only when readGameKeys is set: once
// the options dialog has been accepted.
void ReadSettings(const SettingsReader& reader, bool readGameKeys, ProgramSettings& settings);

// A play speed outside 1..10 becomes 4; a play-time limit forces play-again on,
// so that the limit, when it expires, is what stops new games.
void FixUpSettings(ProgramSettings& settings);

// Writes the dialog's eleven keys in table order: integers and flags as
// decimal (0/1), the sound file as its text.
void WriteSettings(const SettingsWriter& writer, const ProgramSettings& settings);
// Writes one key, as WriteSettings would; false for a key not in the table.
bool WriteSettingKey(const SettingsWriter& writer, const ProgramSettings& settings,
                     const char* szSection, const char* szKey);

// The menu's own key: Options > Deep search.
inline constexpr const char* kDeepSearchSection = "SEARCH";
inline constexpr const char* kDeepSearchKey = "DeepSearch:";
