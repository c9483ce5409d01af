// Opening addresses with the shell.
#include "win/shell_open.h"

#include <windows.h>

#include <shellapi.h>

void OpenInBrowser(const std::string& address) {
    ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
}
