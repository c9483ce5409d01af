// Opening a web page or a file in the program the user chose for it.
#pragma once

#include <functional>
#include <string>

// ShellExecuteA "open" with no owner, parameters or directory, shown normally;
// the result is not looked at: there is nothing the user could do about it.
void OpenInBrowser(const std::string& address);

// What a window opens its pages with: OpenInBrowser, or the program's own
// opener that tells its diagnostics first (and a test's, which opens nothing).
using BrowserOpener = std::function<void(const std::string& address)>;
