// Web pages opened in the default browser.
#include "app/browser_win.h"

#include <windows.h>

#include <shellapi.h>

namespace {

UrlOpener s_pfnOpener = nullptr;

}  // namespace

void OpenInBrowser(const std::string& url) {
    if (s_pfnOpener != nullptr) {
        s_pfnOpener(url);
        return;
    }
    ShellExecuteA(nullptr, "open", url.c_str(), "", nullptr, SW_SHOW);
}

void SetUrlOpener(UrlOpener opener) {
    s_pfnOpener = opener;
}
