// Saving a bug report: a new folder reports\<yyyymmdd-hhmmss>\ in the
// program's folder with report.txt and, when there is one, game.bmp.
#pragma once

#include <string>

#include "companion/report_text.h"
#include "companion/window_picture_win.h"

inline constexpr const char* kReportsFolder = "reports";
inline constexpr const char* kReportFile = "report.txt";
inline constexpr const char* kPictureFile = "game.bmp";
inline constexpr const char* kSeenJsonFile = "seen.json";
inline constexpr const char* kSeenPictureFile = "seen.png";

struct SaveResult {
    bool bSaved = false;
    std::string strFolder;  // where it went
    std::string strError;   // why it did not, in words for the user
};

// Reads a settings file to put into a report; false when there is none.
bool ReadSettingsFile(const std::string& path, std::string& contents);

// Writes the report; contents.strGameWindow gains a note of the picture file.
SaveResult SaveReport(const std::string& programFolder, ReportContents contents,
                      const WindowPicture& picture);
