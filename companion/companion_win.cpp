// companion.dll's exported functions: the help page and its feedback
// sections opened in the browser, and the bug report.
#include "companion/companion.h"

#include <mutex>
#include <string>
#include <vector>

#include "companion/bug_report_dlg_win.h"
#include "companion/help_page.h"
#include "companion/program_folder_win.h"
#include "win/shell_open.h"

namespace {

// The library's state. Its entry points are plain C functions without a
// handle of any kind (the program imports them by name), so what they keep
// between calls lives here, once per process that loads the library.
// Guards what the program hands over for the next report (any thread may).
std::mutex s_handedOverMutex;
std::string s_strStatusLine;
std::string s_strSeenJson;
std::vector<unsigned char> s_seenPng;
CompanionOpenObserver s_pfnOpenObserver = nullptr;
void* s_pOpenContext = nullptr;

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

void OpenHelpPage(const char* section) {
    const std::string address = FileUrl(ProgramFolder() + "\\" + kHelpPageName, section);
    if (s_pfnOpenObserver != nullptr && s_pfnOpenObserver(s_pOpenContext, address.c_str()) != 0) {
        return;
    }
    OpenInBrowser(address);
}

std::string StatusLine() {
    std::lock_guard<std::mutex> lock(s_handedOverMutex);
    return s_strStatusLine;
}

}  // namespace

void HelpFile() {
    OpenHelpPage("");
}

void Forum() {
    OpenHelpPage(kFeedbackSection);
}

void RequestAFeature() {
    OpenHelpPage(kFeatureRequestSection);
}

void BugReport(const char* text, HWND page) {
    // Taken before the dialog shows, so that it covers nothing of the game
    // and shows the moment the user asked for the report.
    WindowPicture picture = CaptureWindowPicture(page);
    {
        std::lock_guard<std::mutex> lock(s_handedOverMutex);
        picture.strSeenJson = std::move(s_strSeenJson);
        picture.seenPng = std::move(s_seenPng);
        s_strSeenJson.clear();
        s_seenPng.clear();
    }
    ReportContents contents;
    contents.strCallerText = text != nullptr ? text : "";
    contents.strStatusLine = StatusLine();
    contents.strGameWindow = picture.strWindow;

    const HINSTANCE module = ThisModule();
    if (!RegisterBugReportClass(module)) {
        return;
    }
    CBugReportDlg dialog(module, contents, picture, ProgramFolder());
    dialog.DoModal(GetActiveWindow());
}

void CompanionSetStatusLine(const char* statusLine) {
    std::lock_guard<std::mutex> lock(s_handedOverMutex);
    s_strStatusLine = statusLine != nullptr ? statusLine : "";
}

void CompanionSetSeen(const char* json, const unsigned char* png, int pngSize) {
    std::lock_guard<std::mutex> lock(s_handedOverMutex);
    s_strSeenJson = json != nullptr ? json : "";
    s_seenPng.assign(png, png != nullptr && pngSize > 0 ? png + pngSize : png);
}

void CompanionSetOpenObserver(CompanionOpenObserver observer, void* context) {
    s_pfnOpenObserver = observer;
    s_pOpenContext = observer != nullptr ? context : nullptr;
}
