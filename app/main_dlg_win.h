// CBaseTemplateDlg: the main window. It owns the settings record, the engine,
// the game screen, the board display and the play controller, lays itself
// out, loads and reloads the settings, keeps the tray icon, and carries out
// the play controller's effects with Win32.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "app/window_host_win.h"
#include "play/play_controller.h"
#include "settings/config_win.h"
#include "engine/engine.h"
#include "input/move_driver_win.h"
#include "screen/game_screen.h"
#include "ui/ovrin_display.h"
#include "ui/skin_dialog.h"
#include "win/program_folder_win.h"

// The main window's resources and commands.
constexpr int IDD_MAIN = 102;
constexpr int IDR_MAINMENU = 129;
constexpr int IDR_TRAYMENU = 137;
constexpr int ID_PROGRAM_OPTIONS = 32771;
constexpr int ID_REQUEST_FEATURE = 32772;
constexpr int ID_ABOUT = 32774;
constexpr int ID_WEBSITE = 32775;
constexpr int ID_BUG_REPORT = 32777;
constexpr int ID_GAME_ROOM = 32778;
constexpr int ID_INSTRUCTIONS = 32781;
constexpr int ID_TRAY_RESTORE = 32789;
constexpr int ID_TRAY_OPTIONS = 32791;
constexpr int ID_DEEP_SEARCH = 32796;
constexpr int ID_NIGHT_REPORT = 32797;
constexpr int ID_APP_EXIT = 57665;
constexpr UINT WM_TRAY_NOTIFY = WM_USER + 25;
constexpr UINT kTrayIconId = 1;

class CompanionLibrary;

class CBaseTemplateDlg : public CSkinDialog {
public:
    // trace is the program's diagnostics trace (off unless asked for).
    explicit CBaseTemplateDlg(Trace& trace, HWND parent = nullptr);
    ~CBaseTemplateDlg() override;

    INT_PTR DoModal() { return CSkinDialog::DoModal(m_hParent); }

    // The controller's operations, as the buttons and menus reach them.
    void OnAutoPlay() { m_controller.OnAutoPlay(); }
    void OnShowHint() { m_controller.OnShowHint(); }
    void OnPlayHint() { m_controller.OnPlayHint(); }
    void MonitorGame() { m_controller.MonitorGame(); }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void OnTimer(UINT_PTR id);
    bool OnSysCommand(WPARAM cmd);
    bool OnPaintIconic();
    LRESULT OnTrayNotify(WPARAM id, LPARAM mouseMsg);
    bool OnCommand(int id);
    void OnClose();
    void OnRestore();
    void OnSecondStart();
    void OnDpiChanged(UINT dpi);
    void OnCollapse();
    void OnGameRoom();
    // Opens a page in the browser, traced first.
    void OpenPage(const std::string& address);
    // Help > Night report: the page drawn from the record, beside the
    // program, opened in the browser.
    void OnNightReport();
    void OnProgramOptions();
    void OnDeepSearch();
    // The Options menu's Deep search item ticked as the settings say.
    void ShowDeepSearch();
    void OnAbout();
    void OnBugReport();
    void FitClientToSkin();
    void ApplyTopmost();
    void LayOutButtons();
    void LayOutForHighResolution();
    void TraceSettings(const char* when);

    HWND m_hParent;
    Trace& m_trace;
    // The settings as the file holds them: loaded at start, reloaded when the
    // options dialog is accepted, never changed otherwise.
    ProgramSettings m_settings;
    // Help, feedback and the bug report (companion_library_win.h).
    std::unique_ptr<CompanionLibrary> m_pCompanion;
    Engine m_engine;
    GameScreen m_gameScreen;
    MoveDriver m_driver{m_gameScreen};
    OvrinDisplay m_display{m_gameScreen.Images(), m_settings.m_bAlwaysHint};
    HICON m_hIcon;
    // The 16 x 16 icons of the options dialog.
    UniqueIcon m_iconFolder;
    UniqueIcon m_iconPlay;
    // The tray icon record, filled once at start-up.
    NOTIFYICONDATAA m_nidTray = {};
    WindowHost m_host{{*this, m_gameScreen, m_driver, m_display, m_settings, m_record, m_trace,
                       m_bInTray, m_nidTray}};
    PlayController m_controller{m_host, m_engine, m_settings, m_trace};
    UINT m_nTaskbarCreated = 0;
    bool m_bInTray = false;
    // The night's record beside the program; a failure to write it is
    // traced once.
    NightRecord m_record{ProgramFolder() + "\\" + kRecordFileName};
};
