// The main window: start-up, its own messages, the tray icon and shutdown;
// the controller's effects carried out with Win32.
#include "app/main_dlg_win.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/about_dlg_win.h"
#include "app/companion_library_win.h"
#include "app/dpi_win.h"
#include "app/night_report.h"
#include "app/report_ids.h"
#include "play/status_text.h"
#include "app/second_start.h"
#include "app/single_instance_win.h"
#include "play/timers.h"
#include "play/trace.h"
#include "app/window_layout.h"
#include "resources/resource_ids.h"
#include "input/mouse_input_win.h"
#include "image/png_file.h"
#include "screen/seen_picture.h"
#include "win/window_utils_win.h"
#include "settings/config_win.h"
#include "settings/settings_file_win.h"
#include "settings/program_options_win.h"
#include "settings/settings_json.h"
#include "settings/sound_win.h"
#include "settings/program_settings.h"
#include "ui/skin_layout.h"
#include "win/shell_open.h"
#include "win/program_folder_win.h"

namespace {

SearchOptions SearchOptionsOf(const ProgramSettings& settings) {
    return {.fiveInARow = settings.m_bFiveInARow, .deep = settings.m_bDeepSearch};
}

constexpr char kTrayTip[] = "Korvane Ovrin";
// The game's page on the game site.
constexpr char kGamePageAddress[] = "https://games.quammo.example/korvane/play";
// What the program tells the bug report about where it was asked for.
constexpr char kBugReportText[] = "hlpmenu";
constexpr int kSmallIcon = 16;
constexpr int kButtonWidth = 99;
constexpr int kButtonHeight = 32;
// The board display's place in client pixels, as the dialog template gives it on Windows.
constexpr int kDisplayLeft = 8;
constexpr int kDisplayTop = 11;
constexpr int kDisplayWidth = 211;
constexpr int kDisplayHeight = 177;

struct ButtonPlace {
    int id;
    int x;
    int y;
};
constexpr ButtonPlace kButtonPlaces[] = {
    {kIdShowHint, 9, 235},
    {kIdPlayHint, 9, 268},
    {kIdAutoPlay, 118, 235},
    {kIdCollapse, 118, 268},
};

// What the companion library opens is traced as the program's own opens are;
// the library then opens it.
int TraceCompanionOpen(void* context, const char* address) {
    Trace& trace = *static_cast<Trace*>(context);
    if (trace.IsOn()) {
        trace.Write(JsonLine("open").Str("address", address != nullptr ? address : ""));
    }
    return 0;
}

void TraceSentAction(Trace& trace, const SentAction& action) {
    if (!trace.IsOn()) {
        return;
    }
    auto rect = [](const TargetRect& t) {
        return "[" + std::to_string(t.left) + ", " + std::to_string(t.top) + ", " +
               std::to_string(t.right) + ", " + std::to_string(t.bottom) + "]";
    };
    auto point = [](const POINT& p) {
        return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
    };
    const bool drag = action.kind == MoveActionKind::Drag;
    const int n = drag ? 2 : (action.count < 2 ? action.count : 2);
    std::string targets = "[";
    std::string pressed = "[";
    for (int i = 0; i < n; ++i) {
        targets += (i ? ", " : "") + rect(action.targets[i]);
        pressed += (i ? ", " : "") + point(action.pressed[i]);
    }
    JsonLine line("action");
    line.Int("code", action.code).Str("kind", drag ? "drag" : "click");
    line.Raw("rects", targets + "]").Raw("screen", pressed + "]");
    line.Ms("start", trace.SinceMs(action.start));
    trace.Write(line);
}

void TraceFence(Trace& trace, const FenceEvent& event) {
    if (!trace.IsOn()) {
        return;
    }
    char handle[32];
    std::snprintf(handle, sizeof handle, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(event.found)));
    char className[256] = {};
    if (event.found != nullptr) {
        GetClassNameA(event.found, className, sizeof className);
    }
    JsonLine line("fence");
    line.Str("reason", FenceReasonText(event.verdict));
    line.Raw("screen",
             "[" + std::to_string(event.point.x) + ", " + std::to_string(event.point.y) + "]");
    line.Str("window", handle).Str("class", className);
    line.Bool("after_press", event.afterPress);
    trace.Write(line);
}

HICON LoadSmallIcon(int id) {
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                         IMAGE_ICON, kSmallIcon, kSmallIcon, 0));
}

}  // namespace

CBaseTemplateDlg::CBaseTemplateDlg(Trace& trace, HWND parent)
    : CSkinDialog(IDD_MAIN, IDB_SKIN),
      m_hParent(parent),
      m_trace(trace),
      m_pCompanion(std::make_unique<CompanionLibrary>(ProgramFolder())),
      m_hIcon(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_PROGRAM))),
      m_iconFolder(LoadSmallIcon(IDI_FOLDER)),
      m_iconPlay(LoadSmallIcon(IDI_PLAY)) {}

CBaseTemplateDlg::~CBaseTemplateDlg() {
    m_pCompanion->SetOpenObserver(nullptr, nullptr);
}

BOOL CBaseTemplateDlg::OnInitDialog() {
    // 1-3: the skin and its buttons, the icons, the display.
    CSkinDialog::OnInitDialog();
    SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    m_display.SubclassDlgItem(kIdDisplay, m_hWnd);
    FitClientToSkin();
    // 4-5: the options dialog's icons were loaded with the window; the empty
    // board text is a constant. 6: random click points.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // 7-9: settings, topmost, start-up sound.
    LoadSettings(GameKeys::Skip, m_settings);
    m_engine.SetOptions(SearchOptionsOf(m_settings));
    TraceSettings("start");
    ShowDeepSearch();
    ApplyTopmost();
    PlayStartupSound(m_settings);
    // 10-11: the status line, the shared handle, the tray record.
    m_host.SetStatusText(kPaneGames, GamesText(0));
    m_gameScreen.SetProgramWindow(m_hWnd);
    m_nidTray = {};
    m_nidTray.cbSize = sizeof(m_nidTray);
    m_nidTray.hWnd = m_hWnd;
    m_nidTray.uID = kTrayIconId;
    m_nidTray.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nidTray.uCallbackMessage = WM_TRAY_NOTIFY;
    m_nidTray.hIcon = m_hIcon;
    lstrcpynA(m_nidTray.szTip, kTrayTip, sizeof(m_nidTray.szTip));
    // The shell tells every window when it restarts; the tray icon is then added again.
    m_nTaskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    // A second start of the program finds this window and asks it to come forward.
    MarkMainWindow(m_hWnd);
    // On a monitor of another scale the window keeps its pixels.
    KeepLayoutOnDpiChange(m_hWnd);
    // 12-13: the buttons' places and high-resolution screens.
    LayOutButtons();
    LayOutForHighResolution();
    m_driver.SetSentActionObserver(
        [this](const SentAction& action) { TraceSentAction(m_trace, action); });
    m_driver.SetFenceObserver([this](const FenceEvent& event) { TraceFence(m_trace, event); });
    m_pCompanion->SetOpenObserver(&TraceCompanionOpen, &m_trace);
    if (!m_pCompanion->IsLoaded() && m_trace.IsOn()) {
        m_trace.Write(JsonLine("companion missing").Str("path", m_pCompanion->Path()));
    }
    // 14: the watch loop and the elapsed-time delay.
    m_controller.Start();
    return TRUE;
}

void CBaseTemplateDlg::TraceSettings(const char* when) {
    if (m_trace.IsOn()) {
        m_trace.Write(
            JsonLine("settings").Str("when", when).Raw("settings", SettingsToJson(m_settings)));
    }
}

// The dialog template is laid out in dialog units of "MS Sans Serif" 8, which
// on Windows come out at exactly the skin's 227 x 328 pixels. Where that font
// is substituted (Wine, some locales) the units differ, and the skin's lower
// panels and status line would be cut off or stretched: the client area and
// the display are then put where the skin expects them.
void CBaseTemplateDlg::FitClientToSkin() {
    BITMAP info = {};
    HBITMAP skin = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SKIN));
    GetObjectA(skin, sizeof(info), &info);
    DeleteObject(skin);
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    if (info.bmWidth <= 0 || (client.right == info.bmWidth && client.bottom == info.bmHeight)) {
        return;
    }
    RECT rc = {0, 0, info.bmWidth, info.bmHeight};
    AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_STYLE)),
                       GetMenu(m_hWnd) != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)));
    SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    MoveWindow(GetDlgItem(kIdDisplay), kDisplayLeft, kDisplayTop, kDisplayWidth, kDisplayHeight,
               TRUE);
}

void CBaseTemplateDlg::ApplyTopmost() {
    if (m_settings.m_bAlwaysOnTop) {
        SetForegroundWindow(m_hWnd);
        SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    } else {
        SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

void CBaseTemplateDlg::LayOutButtons() {
    for (const ButtonPlace& place : kButtonPlaces) {
        MoveWindow(GetDlgItem(place.id), place.x, place.y, kButtonWidth, kButtonHeight, TRUE);
    }
}

void CBaseTemplateDlg::LayOutForHighResolution() {
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpiX + dpiY < kHighResolutionSum) {
        return;
    }
    BITMAP info = {};
    HBITMAP skin = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SKIN));
    GetObjectA(skin, sizeof(info), &info);
    DeleteObject(skin);
    WindowSize size;
    if (!HighResolutionWindowSize(dpiX, dpiY, info.bmWidth, info.bmHeight, size)) {
        return;
    }
    MoveWindow(GetDlgItem(kIdDisplay), kHighResDisplayLeft, kHighResDisplayTop,
               kHighResDisplayWidth, kHighResDisplayHeight, TRUE);
    SetWindowPos(m_hWnd, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER);
    if (m_trace.IsOn()) {
        m_trace.Write(JsonLine("high resolution")
                        .Int("dpiX", dpiX)
                        .Int("dpiY", dpiY)
                        .Int("width", size.width)
                        .Int("height", size.height));
    }
}

bool CBaseTemplateDlg::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_TIMER:
            OnTimer(wp);
            result = 0;
            return true;
        case WM_COMMAND:
            // The bitmap buttons are owner-drawn: the second click of a double
            // click comes as BN_DOUBLECLICKED, and must not be a second command
            // (a double click on "Stop" would switch automatic play on again).
            // Menus and accelerators carry no control handle.
            if (lp != 0 && HIWORD(wp) != BN_CLICKED) {
                return false;
            }
            if (OnCommand(LOWORD(wp))) {
                result = 0;
                return true;
            }
            return false;
        case WM_SYSCOMMAND:
            return OnSysCommand(wp);
        case WM_PAINT:
            if (OnPaintIconic()) {
                result = 0;
                return true;
            }
            break;
        case WM_QUERYDRAGICON:
            result = reinterpret_cast<LRESULT>(m_hIcon);
            return true;
        case WM_CLOSE:
            OnClose();
            result = 0;
            return true;
        case WM_TRAY_NOTIFY:
            result = OnTrayNotify(wp, lp);
            return true;
        case kDpiChangedMessage:
            // The rectangle the system suggests at lParam is not read: a
            // message posted by another program would give any address.
            OnDpiChanged(HIWORD(wp));
            result = 0;
            return true;
        case WM_DESTROY:
            UnmarkMainWindow(m_hWnd);
            break;
        default:
            if (msg == BringForwardMessage()) {
                OnSecondStart();
                result = 0;
                return true;
            }
            if (msg == m_nTaskbarCreated && m_nTaskbarCreated != 0 && m_bInTray) {
                Shell_NotifyIconA(NIM_ADD, &m_nidTray);
                return true;
            }
            break;
    }
    return CSkinDialog::OnMessage(msg, wp, lp, result);
}

void CBaseTemplateDlg::OnTimer(UINT_PTR id) {
    if (id == TIMER_HIDE_TO_TRAY) {
        ::KillTimer(m_hWnd, TIMER_HIDE_TO_TRAY);
        ShowWindow(m_hWnd, SW_HIDE);
        Shell_NotifyIconA(NIM_ADD, &m_nidTray);
        m_bInTray = true;
        return;
    }
    m_controller.OnTimer(static_cast<int>(id));
}

bool CBaseTemplateDlg::OnSysCommand(WPARAM cmd) {
    // The low four bits of a system command are the system's own.
    if ((cmd & 0xFFF0) == SC_MINIMIZE && m_settings.m_bMinimizeToTray) {
        ::SetTimer(m_hWnd, TIMER_HIDE_TO_TRAY, kHideToTrayMs, nullptr);
    }
    return false;  // the default processing minimises
}

bool CBaseTemplateDlg::OnPaintIconic() {
    if (!IsIconic(m_hWnd)) {
        return false;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const int x = (rc.right - rc.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rc.bottom - rc.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, m_hIcon);
    EndPaint(m_hWnd, &ps);
    return true;
}

LRESULT CBaseTemplateDlg::OnTrayNotify(WPARAM id, LPARAM mouseMsg) {
    if (id != kTrayIconId) {
        return 0;
    }
    switch (static_cast<UINT>(mouseMsg)) {
        case WM_LBUTTONDBLCLK:
            ShowWindow(m_hWnd, SW_RESTORE);
            Shell_NotifyIconA(NIM_DELETE, &m_nidTray);
            m_bInTray = false;
            SetForegroundWindow(m_hWnd);
            break;
        case WM_RBUTTONDOWN:
        case WM_CONTEXTMENU: {
            POINT pt;
            ::GetCursorPos(&pt);
            SetForegroundWindow(m_hWnd);
            HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_TRAYMENU));
            if (menu != nullptr) {
                TrackPopupMenu(GetSubMenu(menu, 0),
                               TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, pt.x, pt.y, 0,
                               m_hWnd, nullptr);
                DestroyMenu(menu);
            }
            // Lets the menu close when the user clicks elsewhere.
            PostMessageA(m_hWnd, WM_NULL, 0, 0);
            break;
        }
        default:
            break;
    }
    return 0;
}

bool CBaseTemplateDlg::OnCommand(int id) {
    switch (id) {
        case kIdAutoPlay:
            OnAutoPlay();
            return true;
        case kIdShowHint:
            OnShowHint();
            return true;
        case kIdPlayHint:
            OnPlayHint();
            return true;
        case kIdCollapse:
            OnCollapse();
            return true;
        case ID_GAME_ROOM:
            OnGameRoom();
            return true;
        case ID_PROGRAM_OPTIONS:
        case ID_TRAY_OPTIONS:
            OnProgramOptions();
            return true;
        case ID_DEEP_SEARCH:
            OnDeepSearch();
            return true;
        case ID_ABOUT:
            OnAbout();
            return true;
        case ID_REQUEST_FEATURE:
            m_pCompanion->RequestAFeature();
            return true;
        case ID_WEBSITE:
            m_pCompanion->Forum();
            return true;
        case ID_INSTRUCTIONS:
            m_pCompanion->HelpFile();
            return true;
        case ID_BUG_REPORT:
            OnBugReport();
            return true;
        case ID_NIGHT_REPORT:
            OnNightReport();
            return true;
        case ID_TRAY_RESTORE:
            OnRestore();
            return true;
        case ID_APP_EXIT:
            PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
            return true;
        case IDCANCEL:
            // Escape ends the dialog without the tray clean-up.
            EndDialog(IDCANCEL);
            return true;
        default:
            return false;
    }
}

void CBaseTemplateDlg::OnCollapse() {
    RECT window = {};
    GetWindowRect(m_hWnd, &window);
    constexpr int kButtons[] = {kIdAutoPlay, kIdShowHint, kIdPlayHint, kIdCollapse};
    RECT buttons[4] = {};
    for (int i = 0; i < 4; ++i) {
        GetWindowRect(GetDlgItem(kButtons[i]), &buttons[i]);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&buttons[i]), 2);
    }
    m_nCollapseHeight = kCollapseHeight;
    const bool collapse = m_bExpanded != FALSE;
    const int shift = collapse ? -m_nCollapseHeight : m_nCollapseHeight;
    ShowWindow(GetDlgItem(kIdDisplay), collapse ? SW_HIDE : SW_SHOW);
    for (int i = 0; i < 4; ++i) {
        const RECT& rc = buttons[i];
        MoveWindow(GetDlgItem(kButtons[i]), rc.left, rc.top + shift, rc.right - rc.left,
                   rc.bottom - rc.top, TRUE);
    }
    MoveWindow(m_hWnd, window.left, window.top, window.right - window.left,
               window.bottom - window.top + shift, TRUE);
    if (collapse) {
        EnableWindow(GetDlgItem(kIdShowHint), FALSE);
    } else {
        EnableWindow(GetDlgItem(kIdShowHint), m_controller.IsAutoPlay() ? FALSE : TRUE);
    }
    SetWindowTextA(GetDlgItem(kIdCollapse), collapse ? "Expand" : "Collapse");
    m_bExpanded = collapse ? FALSE : TRUE;
    ShowExpandedState(m_bExpanded);
}

void CBaseTemplateDlg::OnProgramOptions() {
    CProgramOptions dlg(m_settings, m_iconPlay.Get(), m_iconFolder.Get());
    if (dlg.DoModal(m_hWnd) == IDOK) {
        LoadSettings(GameKeys::Read, m_settings);
        m_engine.SetOptions(SearchOptionsOf(m_settings));
        m_engine.SearchAgain();
        TraceSettings("options");
        ApplyTopmost();
    }
}

void CBaseTemplateDlg::OnDeepSearch() {
    // A setting of its own, outside the options dialog: saved at once, and
    // the next search (this very position's included) uses it.
    m_settings.m_bDeepSearch = !m_settings.m_bDeepSearch;
    SaveDeepSearch(CConfig(), m_settings);
    m_engine.SetOptions(SearchOptionsOf(m_settings));
    m_engine.SearchAgain();
    ShowDeepSearch();
    TraceSettings("deep search");
}

void CBaseTemplateDlg::ShowDeepSearch() {
    const HMENU menu = GetMenu(m_hWnd);
    CheckMenuItem(menu, ID_DEEP_SEARCH,
                  MF_BYCOMMAND | (m_settings.m_bDeepSearch ? MF_CHECKED : MF_UNCHECKED));
    if (m_trace.IsOn()) {
        // The tick as the menu now holds it.
        const UINT state = GetMenuState(menu, ID_DEEP_SEARCH, MF_BYCOMMAND);
        m_trace.Write(JsonLine("menu").Str("item", "Deep search").Bool(
            "ticked", state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0));
    }
}

void CBaseTemplateDlg::OnAbout() {
    CAboutDlg about([this](const std::string& address) { OpenPage(address); });
    about.DoModal(m_hWnd);
}

void CBaseTemplateDlg::OnGameRoom() {
    OpenPage(kGamePageAddress);
}

void CBaseTemplateDlg::OpenPage(const std::string& address) {
    if (m_trace.IsOn()) {
        m_trace.Write(JsonLine("open").Str("address", address));
    }
    OpenInBrowser(address);
}

namespace {

// The charting library the night's report carries inside it.
std::string ChartLibrary() {
    const HMODULE module = GetModuleHandleA(nullptr);
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(IDR_CHART_JS), MAKEINTRESOURCEA(10));
    const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    return data != nullptr
               ? std::string(static_cast<const char*>(data), SizeofResource(module, found))
               : std::string();
}

}  // namespace

void CBaseTemplateDlg::OnNightReport() {
    const std::string page = ProgramFolder() + "\\" + kReportFileName;
    const std::string html = NightReportHtml(m_record.Read(), ChartLibrary(), std::time(nullptr));
    std::FILE* file = std::fopen(page.c_str(), "wb");
    const bool written = file != nullptr &&
                         std::fwrite(html.data(), 1, html.size(), file) == html.size();
    if (file != nullptr && std::fclose(file) != 0) {
        file = nullptr;
    }
    if (!written || file == nullptr) {
        if (m_trace.IsOn()) {
            m_trace.Write(JsonLine("night report").Str("failed", page));
        }
        return;
    }
    OpenPage(page);
}

void CBaseTemplateDlg::OnBugReport() {
    const int screen = m_gameScreen.GetScreenCode();
    if (screen != 0) {
        const POINT origin = m_gameScreen.GetGameAreaOrigin();
        m_host.SetStatusText(kPaneDiagnostics, DiagnosticsText(screen, origin.x, origin.y));
    }
    std::string statusLine;
    for (int i = 0; i < kStatusPanes; ++i) {
        statusLine += (i ? " | " : "") + GetStatusText(i);
    }
    m_pCompanion->SetStatusLine(statusLine.c_str());
    // What a reading finds in the game window as the report begins, beside
    // the picture the report takes of it: the answer to "why is my game not
    // found?" that a player can look at.
    // The reading searches the whole window from cold: a second or two.
    const HCURSOR cursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    ScreenExplanation seen;
    ImageBuffer picture;
    const bool seenNow = m_gameScreen.SeeWindow(m_settings.m_bCompleteGames, seen, picture);
    SetCursor(cursor);
    // A picture and a title only of the game itself: with no game found the
    // window held is whatever lies on top (mail, a bank's page). What was
    // looked for there is told in words only.
    const bool gameFound = seenNow && seen.found && m_gameScreen.IsGameAreaKnown();
    if (seenNow) {
        const std::string json = ExplanationJson(seen, true) + "\n";
        std::vector<std::uint8_t> png;
        if (gameFound) {
            png = EncodePng(DrawSeen(picture, seen));
        }
        m_pCompanion->SetSeen(json.c_str(), png.data(), static_cast<int>(png.size()));
    } else {
        m_pCompanion->SetSeen(nullptr, nullptr, 0);
    }
    m_pCompanion->BugReport(kBugReportText, gameFound ? m_gameScreen.PageWindow() : nullptr);
    m_host.SetStatusText(kPaneDiagnostics, " ");
}

void CBaseTemplateDlg::OnClose() {
    Shell_NotifyIconA(NIM_DELETE, &m_nidTray);
    m_bInTray = false;
    EndDialog(IDCANCEL);
}

void CBaseTemplateDlg::OnRestore() {
    ShowWindow(m_hWnd, SW_RESTORE);
    Shell_NotifyIconA(NIM_DELETE, &m_nidTray);
    m_bInTray = false;
}

void CBaseTemplateDlg::OnSecondStart() {
    // A modal dialog of the program is the main window's last active popup.
    const HWND popup = GetLastActivePopup(m_hWnd);
    MainWindowState state;
    state.inTray = m_bInTray;
    state.minimised = IsIconic(m_hWnd) != FALSE;
    state.dialogOpen = popup != nullptr && popup != m_hWnd && IsWindowVisible(popup);
    const BringForwardPlan plan = PlanBringForward(state);
    if (plan.restore) {
        // A minimise may just have asked to hide in the tray.
        ::KillTimer(m_hWnd, TIMER_HIDE_TO_TRAY);
        ShowWindow(m_hWnd, SW_RESTORE);
    }
    if (plan.removeTrayIcon) {
        Shell_NotifyIconA(NIM_DELETE, &m_nidTray);
        m_bInTray = false;
    }
    SetForegroundWindow(plan.activateDialog ? popup : m_hWnd);
    if (m_trace.IsOn()) {
        m_trace.Write(JsonLine("second start")
                        .Bool("restore", plan.restore)
                        .Bool("from tray", plan.removeTrayIcon)
                        .Bool("dialog", plan.activateDialog));
    }
}

void CBaseTemplateDlg::OnDpiChanged(UINT dpi) {
    // The skin, the buttons and the display keep their pixels; only the frame
    // follows the monitor's scale.
    KeepClientSizeAtDpi(m_hWnd, dpi);
}
