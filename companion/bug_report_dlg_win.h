// CBugReportDlg: the modal "Send Bug Report" dialog, a top-level window of
// the library's own class "libBRDlg", so that the program can tell that a
// report is open. The user describes the problem; Send saves the report
// beside the program and says where, or says in the dialog why it could not.
#pragma once

#include <windows.h>

#include <string>

#include "companion/report_text.h"
#include "companion/window_picture_win.h"
#include "win/dialog.h"

inline constexpr const char* kBugReportClass = "libBRDlg";
inline constexpr const char* kBugReportTitle = "Send Bug Report";
// The message box that tells where a saved report went.
inline constexpr const char* kReportSavedTitle = "Bug Report Saved";

// Registers the dialog's window class in the library's module, once.
bool RegisterBugReportClass(HINSTANCE module);

class CBugReportDlg : public CDialogBase {
public:
    // contents: everything but the description and the settings, which are
    // read on Send; the picture was taken when the report began.
    CBugReportDlg(HINSTANCE module, const ReportContents& contents, const WindowPicture& picture,
                  const std::string& programFolder);

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void OnSend();

    ReportContents m_contents;
    const WindowPicture& m_picture;
    std::string m_strProgramFolder;
};
