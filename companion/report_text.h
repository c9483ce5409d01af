// What a saved bug report holds and how it is laid out: the name of its
// folder and the text of report.txt. Portable; the files are written by
// report_files_win.h.
#pragma once

#include <string>
#include <vector>

// A local date and time, to the second.
struct ReportTime {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
};

// "yyyymmdd-hhmmss"; a second report in the same second gets "-2", then "-3"...
// (nAttempt 0 is the plain name).
std::string ReportFolderName(const ReportTime& time, int nAttempt);

// A folder written in a report by a label in place of its path: the paths
// of a user's folders hold the user's name.
struct HiddenFolder {
    std::string strPath;
    std::string strLabel;
};
inline constexpr const char* kProgramFolderLabel = "<program folder>";
inline constexpr const char* kUserFolderLabel = "<user folder>";

// Every place where one of the folders is written (compared without regard to
// case, and only as a whole folder: followed by a separator, a quote, a line
// end or the end of the text) becomes its label. The folders are tried in
// their order, so a folder inside another one comes first.
std::string HideFolders(const std::string& text, const std::vector<HiddenFolder>& folders);

// What the report says of the game window when no game was found.
inline constexpr const char* kNoGameFound =
    "no game was found: no picture of any window was taken";

// The files a report's folder will hold besides report.txt.
struct ReportFiles {
    bool bPicture = false;        // game.bmp, the game's page
    bool bSeenJson = false;       // seen.json
    bool bSeenPicture = false;    // seen.png
};
// The dialog's list of what the folder will hold, in words for the user.
std::string ReportFolderContents(const ReportFiles& files);

struct ReportContents {
    ReportTime time;
    std::string strDescription;  // what the user typed
    std::string strCallerText;   // the text the program handed over
    std::string strStatusLine;   // the main window's status panes
    std::string strGameWindow;   // which window was given and what became of its picture
    std::string strSettingsPath;
    bool bSettingsFound = false;
    std::string strSettings;  // the settings file's contents, as they are
    // Written by their labels wherever they appear in the report.
    std::vector<HiddenFolder> hiddenFolders;
};

// report.txt: labelled sections in a fixed order, Windows line ends throughout
// (whatever the description and the settings file used), the hidden folders
// by their labels.
std::string BuildReportText(const ReportContents& contents);

// Every line end ("\n", "\r\n" or a lone "\r") as "\r\n".
std::string ToWindowsLineEnds(const std::string& text);
