// The settings file, read and written: the profile calls of CConfig fed
// through the key table.
#include "settings/settings_file_win.h"

#include "settings/config_win.h"
#include "settings/settings_keys.h"

void LoadSettings(GameKeys gameKeys, ProgramSettings& settings) {
    LoadSettings(CConfig(), gameKeys, settings);
}

void LoadSettings(const CConfig& config, GameKeys gameKeys, ProgramSettings& settings) {
    SettingsReader reader;
    reader.readInt = [&config](const char* section, const char* key, int nDefault) {
        return config.ReadInt(section, key, nDefault);
    };
    reader.readString = [&config](const char* section, const char* key, const std::string& def) {
        return config.ReadString(section, key, def);
    };
    ReadSettings(reader, gameKeys == GameKeys::Read, settings);
}

namespace {

SettingsWriter WriterOf(const CConfig& config) {
    SettingsWriter writer;
    writer.writeInt = [&config](const char* section, const char* key, int value) {
        config.WriteInt(section, key, value);
    };
    writer.writeString = [&config](const char* section, const char* key, const std::string& text) {
        config.WriteString(section, key, text);
    };
    return writer;
}

}  // namespace

void SaveSettingsFile(const CConfig& config, const ProgramSettings& settings) {
    WriteSettings(WriterOf(config), settings);
}

void SaveDeepSearch(const CConfig& config, const ProgramSettings& settings) {
    WriteSettingKey(WriterOf(config), settings, kDeepSearchSection, kDeepSearchKey);
}
