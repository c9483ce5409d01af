// The companion library, companion.dll, loaded by its full path from the
// program's folder and its functions looked up by name: a library of that
// name anywhere else (the current folder, the path) is never taken. Without
// the library the program runs on, and its help and bug-report commands do
// nothing.
#pragma once

#include <windows.h>

#include <string>

#include "companion/companion.h"

inline constexpr const char* kCompanionLibraryName = "companion.dll";

class CompanionLibrary {
public:
    // folder: the program's folder, without a trailing backslash.
    explicit CompanionLibrary(const std::string& folder);
    ~CompanionLibrary();
    CompanionLibrary(const CompanionLibrary&) = delete;
    CompanionLibrary& operator=(const CompanionLibrary&) = delete;

    // The library and every function the program calls were found.
    bool IsLoaded() const { return m_bComplete; }
    const std::string& Path() const { return m_strPath; }

    void HelpFile() const;
    void Forum() const;
    void RequestAFeature() const;
    void BugReport(const char* text, HWND window) const;
    void SetStatusLine(const char* statusLine) const;
    void SetSeen(const char* json, const unsigned char* png, int pngSize) const;
    void SetOpenObserver(CompanionOpenObserver observer, void* context) const;

private:
    std::string m_strPath;
    HMODULE m_hModule = nullptr;
    bool m_bComplete = false;
    decltype(&::HelpFile) m_pfnHelpFile = nullptr;
    decltype(&::Forum) m_pfnForum = nullptr;
    decltype(&::RequestAFeature) m_pfnRequestAFeature = nullptr;
    decltype(&::BugReport) m_pfnBugReport = nullptr;
    decltype(&::CompanionSetStatusLine) m_pfnSetStatusLine = nullptr;
    decltype(&::CompanionSetSeen) m_pfnSetSeen = nullptr;
    decltype(&::CompanionSetOpenObserver) m_pfnSetOpenObserver = nullptr;
};
