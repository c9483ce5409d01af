// Opening addresses with the shell.
#include "win/shell_open.h"

#include <windows.h>

#include <shellapi.h>

namespace {
ShellOpenObserver s_pfnObserver = nullptr;
}  // namespace

void SetShellOpenObserver(ShellOpenObserver observer) {
    s_pfnObserver = observer;
}

void OpenInBrowser(const std::string& address) {
    if (s_pfnObserver != nullptr && s_pfnObserver(address)) {
        return;
    }
    ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
}
