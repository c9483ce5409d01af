// CConfig: the settings file "Tallowin.ini" beside the program, read and
// written through the Windows profile (INI) functions.
#pragma once

#include <string>

class CConfig {
public:
    // The file beside the program.
    CConfig();
    // Another file (the tests' own folders).
    explicit CConfig(const std::string& iniPath);
    virtual ~CConfig() = default;

    int ReadInt(const char* section, const char* key, int nDefault) const;
    std::string ReadString(const char* section, const char* key, const std::string& def) const;
    // Write errors are not reported: nothing could be done about them.
    void WriteInt(const char* section, const char* key, int value) const;
    void WriteString(const char* section, const char* key, const std::string& text) const;

    const std::string& IniPath() const { return m_strIniPath; }

private:
    // A string, not a MAX_PATH array: a program folder deeper than 260
    // characters still finds its file.
    std::string m_strIniPath;
};
