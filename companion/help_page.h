// The help page the companion library opens: its file name beside the
// program, the sections the feedback commands open it at, and the file:///
// address a browser is given for it. Portable.
#pragma once

#include <string>

inline constexpr const char* kHelpPageName = "Tallowin-help.html";
// Element ids of the page's sections.
inline constexpr const char* kFeedbackSection = "feedback";
inline constexpr const char* kFeatureRequestSection = "feature-requests";

// The file:/// address of a Windows path ("C:\dir\page.html", or a UNC path
// "\\server\share\page.html"), with "#fragment" appended when one is given.
// Characters that would end or bend the address (space, '#', '%', '?', ...)
// are written as %XX; other bytes stay as they are.
std::string FileUrl(const std::string& windowsPath, const std::string& fragment);
