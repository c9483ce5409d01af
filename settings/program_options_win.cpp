// The Program options dialog: its controls filled from the settings, kept in
// step by the rules of program_options.h, and written to the settings file,
// through the key table, on OK.
#include "settings/program_options_win.h"

#include <commctrl.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "settings/config_win.h"
#include "settings/settings_file_win.h"
#include "settings/program_options_ids.h"
#include "settings/sound_win.h"
#include "settings/program_settings.h"

namespace {

constexpr int kSmallIcon = 16;
constexpr int kSpeedTickFrequency = 1;
// Room for any path the file dialog can return.
constexpr DWORD kMaxChosenPath = 32768;
constexpr char kSoundExtension[] = "wav";
constexpr char kSoundPattern[] = "*.wav";

struct CheckBox {
    int id;
    bool ProgramSettings::*pbField;
};

constexpr CheckBox kCheckBoxes[] = {
    {IDC_OPT_ALWAYS_ON_TOP, &ProgramSettings::m_bAlwaysOnTop},
    {IDC_OPT_ALWAYS_HINT, &ProgramSettings::m_bAlwaysHint},
    {IDC_OPT_MINIMIZE_TO_TRAY, &ProgramSettings::m_bMinimizeToTray},
    {IDC_OPT_ALWAYS_PLAY_AGAIN, &ProgramSettings::m_bAlwaysPlayAgain},
    {IDC_OPT_PLAY_SOUND, &ProgramSettings::m_bPlaySoundOnStart},
    {IDC_OPT_USE_BOOSTS, &ProgramSettings::m_bUseBoosts},
    {IDC_OPT_COMPLETE_GAMES, &ProgramSettings::m_bCompleteGames},
    {IDC_OPT_FIVE_IN_A_ROW, &ProgramSettings::m_bFiveInARow},
};

HICON LoadSmallIcon(int id) {
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                         IMAGE_ICON, kSmallIcon, kSmallIcon, 0));
}

}  // namespace

CProgramOptions::CProgramOptions(const ProgramSettings& settings, HICON hIconPlay,
                                 HICON hIconFolder, SoundPlayer player)
    : CDialogBase(IDD_PROGRAM_OPTIONS),
      m_settings(settings),
      m_pfnPlayer(std::move(player)),
      m_ownIconPlay(hIconPlay == nullptr ? LoadSmallIcon(IDI_PLAY) : nullptr),
      m_ownIconFolder(hIconFolder == nullptr ? LoadSmallIcon(IDI_FOLDER) : nullptr),
      m_hIconPlay(hIconPlay != nullptr ? hIconPlay : m_ownIconPlay.Get()),
      m_hIconFolder(hIconFolder != nullptr ? hIconFolder : m_ownIconFolder.Get()) {
    // The template's slider is a common control: its class must exist before
    // the dialog is made.
    INITCOMMONCONTROLSEX icc = {};
    icc.dwSize = sizeof(icc);
    icc.dwICC = ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&icc);
}

BOOL CProgramOptions::OnInitDialog() {
    HWND list = GetDlgItem(IDC_OPT_PLAY_TIME);
    for (const char* text : g_szPlayTimeTexts) {
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    HWND slider = GetDlgItem(IDC_OPT_SPEED);
    SendMessageA(slider, TBM_SETRANGE, FALSE, MAKELPARAM(kPlaySpeedMin, kPlaySpeedMax));
    SendMessageA(slider, TBM_SETTICFREQ, kSpeedTickFrequency, 0);
    SendMessageA(GetDlgItem(IDC_OPT_BROWSE), BM_SETIMAGE, IMAGE_ICON,
                 reinterpret_cast<LPARAM>(m_hIconFolder));
    SendMessageA(GetDlgItem(IDC_OPT_TEST_SOUND), BM_SETIMAGE, IMAGE_ICON,
                 reinterpret_cast<LPARAM>(m_hIconPlay));
    LoadControls();
    return TRUE;
}

bool CProgramOptions::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_COMMAND:
            result = 0;
            return OnCommand(LOWORD(wp), HIWORD(wp));
        case WM_HSCROLL:
            if (reinterpret_cast<HWND>(lp) == GetDlgItem(IDC_OPT_SPEED)) {
                UpdateSpeedCaption();
            }
            return false;
        default:
            return false;
    }
}

bool CProgramOptions::OnCommand(int id, int code) {
    if (id == IDC_OPT_PLAY_TIME) {
        if (code != CBN_SELCHANGE) {
            return false;
        }
        OnPlayTimeSelChange();
        return true;
    }
    if (code != BN_CLICKED) {
        return false;
    }
    switch (id) {
        case IDOK:
            OnOK();
            return true;
        case IDCANCEL:
            EndDialog(IDCANCEL);
            return true;
        case IDC_OPT_DEFAULT:
            OnDefault();
            return true;
        case IDC_OPT_PLAY_SOUND:
            ApplySoundEnable();
            return true;
        case IDC_OPT_TEST_SOUND:
            OnTest();
            return true;
        case IDC_OPT_BROWSE:
            OnBrowse();
            return true;
        case IDC_OPT_ALWAYS_PLAY_AGAIN:
            ApplyPlayAgainRule();
            return true;
        default:
            return false;
    }
}

void CProgramOptions::LoadControls() {
    m_form = OptionsForm::FromSettings(m_settings);
    UpdateData(false);
    UpdateSpeedCaption();
    ApplySoundEnable();
    ApplyPlayAgainRule();
}

void CProgramOptions::UpdateSpeedCaption() {
    const int position =
        static_cast<int>(SendMessageA(GetDlgItem(IDC_OPT_SPEED), TBM_GETPOS, 0, 0));
    SetDlgItemTextA(m_hWnd, IDC_OPT_SPEED_GROUP, SpeedCaption(position).c_str());
}

void CProgramOptions::ApplySoundEnable() {
    UpdateData(true);
    const BOOL enable = m_form.IsSoundFileEnabled() ? TRUE : FALSE;
    EnableWindow(GetDlgItem(IDC_OPT_SOUND_FILE), enable);
    EnableWindow(GetDlgItem(IDC_OPT_TEST_SOUND), enable);
    EnableWindow(GetDlgItem(IDC_OPT_BROWSE), enable);
}

void CProgramOptions::ApplyPlayAgainRule() {
    const bool bWasTicked = m_form.m_values.m_bAlwaysPlayAgain;
    UpdateData(true);
    m_form.PlayAgainChanged(bWasTicked);
    HWND list = GetDlgItem(IDC_OPT_PLAY_TIME);
    EnableWindow(list, m_form.IsPlayTimeListEnabled() ? TRUE : FALSE);
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(m_form.m_values.m_nPlayTime), 0);
}

void CProgramOptions::OnPlayTimeSelChange() {
    UpdateData(true);
    m_form.PlayTimeSelected(m_form.m_values.m_nPlayTime);
    UpdateData(false);
}

void CProgramOptions::OnBrowse() {
    std::vector<char> path(kMaxChosenPath, '\0');
    lstrcpynA(path.data(), kSoundPattern, static_cast<int>(path.size()));
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    // Owned by this dialog, so that it cannot be closed under the open file dialog.
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = kMaxChosenPath;
    ofn.lpstrDefExt = kSoundExtension;
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    if (GetOpenFileNameA(&ofn)) {
        m_form.m_values.m_strSoundFile = path.data();
        SetDlgItemTextA(m_hWnd, IDC_OPT_SOUND_FILE, path.data());
    }
}

void CProgramOptions::OnTest() {
    UpdateData(true);
    PlaySoundFile(m_form.m_values.m_strSoundFile, m_pfnPlayer);
}

void CProgramOptions::OnDefault() {
    m_form.SetDefaults();
    UpdateData(false);
    UpdateSpeedCaption();
    ApplySoundEnable();
    ApplyPlayAgainRule();
}

void CProgramOptions::OnOK() {
    SaveSettings();
    EndDialog(IDOK);
}

void CProgramOptions::SaveSettings() {
    UpdateData(true);
    SaveSettingsFile(CConfig(), m_form.m_values);
}

void CProgramOptions::UpdateData(bool bSaveAndValidate) {
    ProgramSettings& values = m_form.m_values;
    HWND edit = GetDlgItem(IDC_OPT_SOUND_FILE);
    HWND slider = GetDlgItem(IDC_OPT_SPEED);
    HWND list = GetDlgItem(IDC_OPT_PLAY_TIME);
    if (bSaveAndValidate) {
        for (const CheckBox& box : kCheckBoxes) {
            values.*box.pbField = IsDlgButtonChecked(m_hWnd, box.id) == BST_CHECKED;
        }
        std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
        GetWindowTextA(edit, text.data(), static_cast<int>(text.size()));
        values.m_strSoundFile = text.data();
        values.m_nPlaySpeed = static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0));
        // CB_ERR when nothing is selected, which is the file's -1.
        values.m_nPlayTime = static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
        return;
    }
    for (const CheckBox& box : kCheckBoxes) {
        CheckDlgButton(m_hWnd, box.id, values.*box.pbField ? BST_CHECKED : BST_UNCHECKED);
    }
    SetWindowTextA(edit, values.m_strSoundFile.c_str());
    SendMessageA(slider, TBM_SETPOS, TRUE, values.m_nPlaySpeed);
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(values.m_nPlayTime), 0);
}
