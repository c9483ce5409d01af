// The settings file through the profile functions.
#include "settings/config_win.h"

#include <windows.h>

#include <vector>

#include "settings/settings_keys.h"
#include "settings/sound_path.h"
#include "win/program_folder_win.h"

namespace {

// GetPrivateProfileStringA's largest useful buffer.
constexpr DWORD kMaxProfileString = 0x7FFF;
}  // namespace

CConfig::CConfig() : m_strIniPath(ProgramFolder() + "\\" + kSettingsFileName) {}

CConfig::CConfig(const std::string& iniPath) : m_strIniPath(iniPath) {}

int CConfig::ReadInt(const char* section, const char* key, int nDefault) const {
    return static_cast<int>(GetPrivateProfileIntA(section, key, nDefault, m_strIniPath.c_str()));
}

std::string CConfig::ReadString(const char* section, const char* key,
                                const std::string& def) const {
    std::vector<char> buf(kMaxProfileString, '\0');
    GetPrivateProfileStringA(section, key, def.c_str(), buf.data(), kMaxProfileString,
                             m_strIniPath.c_str());
    return std::string(buf.data());
}

void CConfig::WriteInt(const char* section, const char* key, int value) const {
    WriteString(section, key, std::to_string(value));
}

void CConfig::WriteString(const char* section, const char* key, const std::string& text) const {
    WritePrivateProfileStringA(section, key, text.c_str(), m_strIniPath.c_str());
}
