// Loading companion.dll from the program's folder.
#include "app/companion_library_win.h"

#include <type_traits>

#include "win/system_library.h"

CompanionLibrary::CompanionLibrary(const std::string& folder)
    : m_strPath(folder + "\\" + kCompanionLibraryName) {
    m_hModule = LoadLibraryByFullPath(m_strPath.c_str());
    if (m_hModule == nullptr) {
        return;
    }
    auto find = [this](auto& slot, const char* name) {
        slot = LibraryFunction<std::remove_reference_t<decltype(slot)>>(m_hModule, name);
        return slot != nullptr;
    };
    // Every one, or none is used: a library of another version is not half used.
    m_bComplete = find(m_pfnHelpFile, "HelpFile") & find(m_pfnForum, "Forum") &
                  find(m_pfnRequestAFeature, "RequestAFeature") &
                  find(m_pfnBugReport, "BugReport") &
                  find(m_pfnSetStatusLine, "CompanionSetStatusLine") &
                  find(m_pfnSetSeen, "CompanionSetSeen") &
                  find(m_pfnSetOpenObserver, "CompanionSetOpenObserver");
}

CompanionLibrary::~CompanionLibrary() {
    if (m_hModule != nullptr) {
        FreeLibrary(m_hModule);
    }
}

void CompanionLibrary::HelpFile() const {
    if (m_bComplete) {
        m_pfnHelpFile();
    }
}

void CompanionLibrary::Forum() const {
    if (m_bComplete) {
        m_pfnForum();
    }
}

void CompanionLibrary::RequestAFeature() const {
    if (m_bComplete) {
        m_pfnRequestAFeature();
    }
}

void CompanionLibrary::BugReport(const char* text, HWND window) const {
    if (m_bComplete) {
        m_pfnBugReport(text, window);
    }
}

void CompanionLibrary::SetStatusLine(const char* statusLine) const {
    if (m_bComplete) {
        m_pfnSetStatusLine(statusLine);
    }
}

void CompanionLibrary::SetSeen(const char* json, const unsigned char* png, int pngSize) const {
    if (m_bComplete) {
        m_pfnSetSeen(json, png, pngSize);
    }
}

void CompanionLibrary::SetOpenObserver(CompanionOpenObserver observer, void* context) const {
    if (m_bComplete) {
        m_pfnSetOpenObserver(observer, context);
    }
}
