// Opening a web page or a file in the program the user chose for it. One
// place for it, so that the program can tell its diagnostics what it opens.
#pragma once

#include <string>

// Told of every address before it is opened.
using ShellOpenObserver = void (*)(const std::string& address);
void SetShellOpenObserver(ShellOpenObserver observer);

// ShellExecuteA "open" with no owner, parameters or directory, shown normally;
// the result is not looked at: there is nothing the user could do about it.
void OpenInBrowser(const std::string& address);
