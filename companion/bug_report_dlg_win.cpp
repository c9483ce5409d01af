// The bug-report dialog.
#include "companion/bug_report_dlg_win.h"

#include <vector>

#include "companion/companion_ids.h"
#include "companion/report_files_win.h"
#include "state/program_settings.h"

namespace {

constexpr DWORD kMaxFolderChars = 32768;

// The user's own folder (C:\Users\NAME), which names the user.
std::string UserFolder() {
    std::vector<char> folder(kMaxFolderChars, '\0');
    const DWORD n = GetEnvironmentVariableA("USERPROFILE", folder.data(), kMaxFolderChars);
    return n > 0 && n < kMaxFolderChars ? std::string(folder.data(), n) : std::string();
}

}  // namespace

bool RegisterBugReportClass(HINSTANCE module) {
    WNDCLASSA existing = {};
    if (GetClassInfoA(module, kBugReportClass, &existing)) {
        return true;
    }
    // A dialog class of our own: the dialog manager's procedure, its extra
    // bytes, and the name the program looks for.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefDlgProcA;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = module;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kBugReportClass;
    return RegisterClassA(&wc) != 0;
}

CBugReportDlg::CBugReportDlg(HINSTANCE module, const ReportContents& contents,
                             const WindowPicture& picture, const std::string& programFolder)
    : CDialogBase(IDD_BUG_REPORT, module),
      m_contents(contents),
      m_picture(picture),
      m_strProgramFolder(programFolder) {}

BOOL CBugReportDlg::OnInitDialog() {
    // Called from a menu of an always-on-top window, or from another thread:
    // either way the user must see it and type into it at once.
    SetForegroundWindow(m_hWnd);
    ReportFiles files;
    files.bPicture = m_picture.bitmap.Get() != nullptr;
    files.bSeenJson = !m_picture.strSeenJson.empty();
    files.bSeenPicture = !m_picture.seenPng.empty();
    SetDlgItemTextA(m_hWnd, IDC_BR_CONTENTS, ReportFolderContents(files).c_str());
    SetFocus(GetDlgItem(IDC_BR_DESCRIPTION));
    return FALSE;
}

bool CBugReportDlg::OnMessage(UINT msg, WPARAM wp, LPARAM /*lp*/, LRESULT& result) {
    if (msg != WM_COMMAND) {
        return false;
    }
    switch (LOWORD(wp)) {
        case IDOK:
            OnSend();
            break;
        case IDCANCEL:
            EndDialog(IDCANCEL);
            break;
        default:
            return false;
    }
    result = 0;
    return true;
}

void CBugReportDlg::OnSend() {
    HWND edit = GetDlgItem(IDC_BR_DESCRIPTION);
    std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    GetWindowTextA(edit, text.data(), static_cast<int>(text.size()));
    m_contents.strDescription = text.data();
    m_contents.strSettingsPath = m_strProgramFolder + "\\" + kSettingsFileName;
    m_contents.strSettings.clear();
    m_contents.bSettingsFound =
        ReadSettingsFile(m_contents.strSettingsPath, m_contents.strSettings);
    m_contents.hiddenFolders = {{m_strProgramFolder, kProgramFolderLabel},
                                {UserFolder(), kUserFolderLabel}};

    const SaveResult saved = SaveReport(m_strProgramFolder, m_contents, m_picture);
    if (!saved.bSaved) {
        // The dialog stays with the description in it, so the user can put
        // the problem right and press Send again.
        SetDlgItemTextA(m_hWnd, IDC_BR_MESSAGE,
                        ("The report could not be saved: " + saved.strError).c_str());
        MessageBeep(MB_ICONWARNING);
        return;
    }
    SetDlgItemTextA(m_hWnd, IDC_BR_MESSAGE, "");
    const std::string where = "Your bug report was saved in\r\n\r\n" + saved.strFolder +
                              "\r\n\r\nNothing was sent over the network.";
    MessageBoxA(m_hWnd, where.c_str(), kReportSavedTitle, MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
}
