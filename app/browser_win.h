// Web pages opened in the user's default browser. Every page the program
// opens goes through OpenInBrowser, whose opener tests can replace to see what
// would be opened without starting a browser.
#pragma once

#include <string>

// Opens the address with ShellExecuteA ("open", no parameters, SW_SHOW), or
// hands it to the opener set below. Failures are not reported.
void OpenInBrowser(const std::string& url);

using UrlOpener = void (*)(const std::string& url);
// Replaces how addresses are opened; null puts the browser back.
void SetUrlOpener(UrlOpener opener);
