// What a saved bug report holds and how it is laid out: the name of its
// folder and the text of report.txt. Portable; the files are written by
// report_files_win.h.
#pragma once

#include <string>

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

struct ReportContents {
    ReportTime time;
    std::string strDescription;  // what the user typed
    std::string strCallerText;   // the text the program handed over
    std::string strStatusLine;   // the main window's status panes
    std::string strGameWindow;   // which window was given and what became of its picture
    std::string strSettingsPath;
    bool bSettingsFound = false;
    std::string strSettings;  // the settings file's contents, as they are
};

// report.txt: labelled sections in a fixed order, Windows line ends throughout
// (whatever the description and the settings file used).
std::string BuildReportText(const ReportContents& contents);

// Every line end ("\n", "\r\n" or a lone "\r") as "\r\n".
std::string ToWindowsLineEnds(const std::string& text);
