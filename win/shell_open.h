// Opening a web page or a file in the program the user chose for it. One
// place for it, so that the program can tell its diagnostics what it opens.
#pragma once

#include <string>

// Told of every address before it is opened. It returns true when it has
// dealt with the address itself and the shell must not open it (a test that
// must not start a browser), false to let the address open as usual.
using ShellOpenObserver = bool (*)(const std::string& address);
void SetShellOpenObserver(ShellOpenObserver observer);

// ShellExecuteA "open" with no owner, parameters or directory, shown normally,
// unless the observer took the address; the result is not looked at: there is
// nothing the user could do about it.
void OpenInBrowser(const std::string& address);
