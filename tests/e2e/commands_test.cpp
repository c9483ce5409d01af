// The main window's commands end to end, chosen as a user chooses them: the
// menu bar opened with a click and walked with the arrow keys, the tray icon
// right-clicked, the buttons clicked. Web pages are seen in the trace's "open"
// lines (what the shell was asked to open), never in a browser. The program
// also runs, keeps its settings, opens its help and saves a report from a
// folder whose name no one code page holds.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "play/night_record.h"
#include "play/status_text.h"
#include "app/main_dlg_win.h"
#include "play/timers.h"
#include "settings/program_options_ids.h"
#include "settings/settings_keys.h"
#include "tests/support/desktop.h"
#include "tests/support/window_actions.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/json_lines.h"
#include "ui/skin_dialog.h"

namespace {

constexpr DWORD kWindowWaitMs = 5000;
// The bug report reads the game window from cold before it shows: a second
// or two, five on a loaded machine.
constexpr DWORD kReportWaitMs = 30000;
// Two short games, a few seconds a move.
constexpr DWORD kGamesWaitMs = 180000;
constexpr DWORD kMenuWaitMs = 1500;
constexpr int kCollapseHeight = 232;

constexpr char kMenuClass[] = "#32768";
// Watch ticks the report stays open for, and where a check box is clicked:
// on its box, a few pixels in from its left edge.
constexpr int kPausedTicks = 5;
constexpr int kCheckBoxClickX = 6;

constexpr char kDialogClass[] = "#32770";
constexpr char kBugReportClass[] = "libBRDlg";

// The visible top-level window of that class and title, or null.
HWND FindShown(const char* windowClass, const char* title) {
    const HWND wnd = FindWindowA(windowClass, title);
    return wnd != nullptr && IsWindowVisible(wnd) ? wnd : nullptr;
}

HWND WaitForShown(const char* windowClass, const char* title) {
    HWND found = nullptr;
    WaitFor([&] { return (found = FindShown(windowClass, title)) != nullptr; }, kWindowWaitMs);
    return found;
}

HWND WaitForReport() {
    HWND found = nullptr;
    WaitFor([&] { return (found = FindShown(kBugReportClass, "Send Bug Report")) != nullptr; },
            kReportWaitMs);
    return found;
}

bool WaitUntilGone(HWND wnd) {
    if (WaitFor([&] { return !IsWindow(wnd) || !IsWindowVisible(wnd); }, kWindowWaitMs)) {
        return true;
    }
    SaveScreenshot(CaptureScreen({0, 0, 1920, 1080}), "window-not-gone");
    return false;
}

// A popup menu is open on the screen.
bool MenuShown() {
    return AnyMenuShown();
}

// Moves the keyboard down an open popup menu of main's to its item
// (separators are skipped by the menu itself) and chooses it. A popup opened
// by a click or by the tray has no item chosen yet; one reached with the
// arrow keys has its first.
bool ChooseFromOpenMenu(HWND main, int item, bool firstChosen = false) {
    for (int i = firstChosen ? 1 : 0; i <= item; ++i) {
        if (!PressKeyInMenu(main, VK_DOWN)) {
            return false;
        }
    }
    return PressKeyInMenu(main, VK_RETURN) && WaitUntilMenuClosed(main);
}

// The first title of the main window's menu bar, which lies right above its
// client area.
ClickTarget MenuBarTitle(HWND main) {
    POINT client = {0, 0};
    ClientToScreen(main, &client);
    const int menuBarHeight = GetSystemMetrics(SM_CYMENU);
    return {main, {client.x + menuBarHeight / 2 + 4, client.y - menuBarHeight / 2}};
}

// Opens the menu bar's first popup, "Options", with a click on its title.
// On a busy machine Wine has shown the popup seconds late and closed it
// again, leaving the window in menu mode or not: the menu is then left with
// Escape and the click made again from where it began.
bool OpenMenuBar(HWND main) {
    constexpr int kAttempts = 3;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (!BringToFront(main)) {
            return false;
        }
        if (ClickAndWait(MenuBarTitle(main), [&] { return InMenuMode(main) && MenuShown(); })) {
            return true;
        }
        SaveScreenshot(CaptureScreen({0, 0, 1920, 1080}), "menu-not-shown");
        for (int escape = 0; escape < 3 && InMenuMode(main); ++escape) {
            PressKeyInMenu(main, VK_ESCAPE);
        }
        if (!WaitUntilMenuClosed(main)) {
            return false;
        }
        std::printf("the menu bar did not open at click %d: from the start again\n", attempt);
    }
    return false;
}

// A command of the menu bar: its first popup opened with a click, the arrow
// keys walk to popup number popup and its item number item.
bool ChooseFromMenuBar(HWND main, int popup, int item) {
    if (!OpenMenuBar(main)) {
        return false;
    }
    for (int i = 0; i < popup; ++i) {
        if (!PressKeyInMenu(main, VK_RIGHT)) {
            return false;
        }
    }
    return ChooseFromOpenMenu(main, item, popup > 0);
}

// The program's icon in Wine's own tray window (when no desktop shell takes
// it): one that was not there before the program went to the tray. An icon
// whose program ended without removing it stays until it is clicked.
HWND NewTrayIcon(const std::vector<HWND>& before) {
    for (HWND icon : WineTrayIcons()) {
        if (std::find(before.begin(), before.end(), icon) == before.end()) {
            return icon;
        }
    }
    return nullptr;
}

// A command of the tray icon's menu: right-click main's icon, walk to item.
// `before` holds the icons the tray had before the program went there.
bool ChooseFromTrayMenu(HWND main, int item, const std::vector<HWND>& before) {
    HWND icon = nullptr;
    if (!WaitFor([&] { return (icon = NewTrayIcon(before)) != nullptr; }, kWindowWaitMs)) {
        std::printf("no new tray icon\n");
        return false;
    }
    // The shell's tray lies above every window; Wine's stand-in is an
    // ordinary window that can come back from hiding under the decoy.
    SetWindowPos(GetAncestor(icon, GA_ROOT), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ClickTarget target = AtCentre(icon, Activation::Any);
    target.button = MouseButton::Secondary;
    target.answerer = main;
    if (!ClickAndWait(target, [&] { return InMenuMode(main) && MenuShown(); })) {
        SaveScreenshot(CaptureScreen({0, 0, 1920, 1080}), "tray-menu-not-shown");
        return false;
    }
    return ChooseFromOpenMenu(main, item);
}

// Clicks a dialog's OK (or Send) button, and waits for what it does.
bool ClickOk(HWND dialog, const std::function<bool()>& done) {
    return ClickAndWait(AtCentre(GetDlgItem(dialog, IDOK)), done);
}

bool Gone(HWND wnd) {
    return !IsWindow(wnd) || !IsWindowVisible(wnd);
}

// "Send" in the open bug-report window, and OK on the library's message
// that says where it saved the report; true once the window has gone.
bool SendReport(HWND report) {
    HWND saved = nullptr;
    if (!ClickOk(report, [&] {
            return (saved = FindShown(kDialogClass, "Bug Report Saved")) != nullptr;
        })) {
        return false;
    }
    return PressKeyIn(saved, VK_RETURN, [&] { return Gone(saved); }) && WaitUntilGone(report);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The one folder below folder, or "" when there is none or more than one.
std::string OnlySubfolder(const std::string& folder) {
    std::vector<std::string> found;
    WIN32_FIND_DATAA data = {};
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        return "";
    }
    do {
        const std::string name = data.cFileName;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name != "." &&
            name != "..") {
            found.push_back(folder + "\\" + name);
        }
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return found.size() == 1 ? found[0] : "";
}

// The board screen's anchor template.
constexpr int kBoardAnchor = 191;

// Menu 129 by position: popups and their items, separators not counted.
constexpr int kOptionsMenu = 0;
constexpr int kRoomsMenu = 1;
constexpr int kHelpMenu = 2;
constexpr int kTrayRestore = 0;
constexpr int kTrayOptions = 1;
constexpr int kTrayExit = 2;

class CommandsTest : public E2eTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_lock.Held());
        StartDecoy();
    }

    std::vector<std::string> Opened() const {
        std::vector<std::string> out;
        for (const std::string& line : EventLines(m_pApp->Trace(), "open")) {
            out.push_back(JsonField(line, "address"));
        }
        return out;
    }

    // One value of the settings record as the trace last showed it (written
    // compactly, "key":value).
    std::string LastSettings(const std::string& key) const {
        const std::vector<std::string> lines = EventLines(m_pApp->Trace(), "settings");
        if (lines.empty()) {
            return "";
        }
        const std::string record = JsonField(lines.back(), "settings");
        const std::string tag = "\"" + key + "\":";
        const size_t at = record.find(tag);
        if (at == std::string::npos) {
            return "";
        }
        const size_t from = at + tag.size();
        return record.substr(from, record.find_first_of(",}", from) - from);
    }

    // A real click on AutoPlay, as a user starts it, then automatic play off
    // (without input) once two whole games have ended.
    bool PlayTwoWholeGames() {
        ParkCursor();
        if (!m_pApp->ClickButton(kIdAutoPlay)) {
            return false;
        }
        const bool played = WaitForGameLog(
            [](const std::vector<std::string>& log) { return CountEvents(log, "game_end") >= 2; },
            kGamesWaitMs);
        if (played) {
            SwitchOffWithoutInput();
        }
        return played;
    }
};

// The pages: the game's page on the game site and the help page's sections.
struct PageCase {
    int popup;
    int item;
    const char* endsWith;
};
constexpr PageCase kPageCases[] = {
    {kOptionsMenu, 1, "/Tallowin-help.html#feature-requests"},     // Request a feature
    {kRoomsMenu, 0, "https://games.quammo.example/korvane/play"},  // Quammo
    {kHelpMenu, 1, "/Tallowin-help.html#feedback"},                // Website
    {kHelpMenu, 2, "/Tallowin-help.html"},                         // Instructions
    {kHelpMenu, 4, "\\Tallowin-night.html"},                       // Night report
};

TEST_F(CommandsTest, EveryMenuBarCommandOpensItsPageOrWindow) {
    StartTallowin(TestSettings());
    const HWND main = m_pApp->MainWindow();

    for (const PageCase& c : kPageCases) {
        SCOPED_TRACE(c.endsWith);
        const size_t before = Opened().size();
        ASSERT_TRUE(ChooseFromMenuBar(main, c.popup, c.item));
        ASSERT_TRUE(WaitFor([&] { return Opened().size() == before + 1; }, kWindowWaitMs));
        const std::string address = Opened().back();
        const std::string end = c.endsWith;
        ASSERT_GE(address.size(), end.size()) << address;
        EXPECT_EQ(address.substr(address.size() - end.size()), end) << address;
    }

    // The night report was written beside the program, the charting library
    // inside it, before it was opened.
    const std::string night = ReadText(m_pApp->Folder() + "\\Tallowin-night.html");
    EXPECT_NE(night.find("<canvas id=\"perHour\">"), std::string::npos);
    EXPECT_NE(night.find("Chart.js v"), std::string::npos);

    // "Program options": the options dialog, modal over the main window.
    ASSERT_TRUE(ChooseFromMenuBar(main, kOptionsMenu, 0));
    const HWND options = WaitForShown(kDialogClass, "Program options");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(GetWindow(options, GW_OWNER), main);
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_TRUE(PressKeyIn(options, VK_ESCAPE, [&] { return Gone(options); }));

    // "About Korvane Ovrin": the About box, also modal.
    ASSERT_TRUE(ChooseFromMenuBar(main, kHelpMenu, 0));
    const HWND about = WaitForShown(kDialogClass, "About Korvane Ovrin");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(GetWindow(about, GW_OWNER), main);
    EXPECT_TRUE(PressKeyIn(about, VK_ESCAPE, [&] { return Gone(about); }));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main) != FALSE; }, kWindowWaitMs));

    // Nothing opened a page it should not have.
    EXPECT_EQ(Opened().size(), std::size(kPageCases));

    // The window with its "Help" menu open, for the pictures of the guide
    // (kept when TALLOWIN_SCREENS names a folder).
    ASSERT_TRUE(OpenMenuBar(main));
    ASSERT_TRUE(PressKeyInMenu(main, VK_RIGHT));
    ASSERT_TRUE(PressKeyInMenu(main, VK_RIGHT));
    Sleep(300);  // for the picture: the third popup painted
    RECT shot = {};
    GetWindowRect(main, &shot);
    RECT menu = {};
    GetWindowRect(FindShown(kMenuClass, nullptr), &menu);
    UnionRect(&shot, &shot, &menu);
    SaveScreenshot(CaptureScreen(shot), "main_window_menu");
    // The first Escape closes the popup, the second leaves the menu bar.
    ASSERT_TRUE(PressKeyInMenu(main, VK_ESCAPE));
    ASSERT_TRUE(WaitFor([] { return !MenuShown(); }, kWindowWaitMs));
    ASSERT_TRUE(PressKeyInMenu(main, VK_ESCAPE));
    EXPECT_TRUE(WaitUntilMenuClosed(main));
}

TEST_F(CommandsTest, BugReportPausesTheWatchLoopAndSavesTheGameWithItsPicture) {
    StartGame("--start 13 --seed 11");
    ProgramSettings settings = TestSettings();
    settings.m_bAlwaysHint = true;  // a "monitor" line for every tick of the watch loop
    StartTallowin(settings);
    WaitUntilMonitoring();
    const HWND main = m_pApp->MainWindow();

    ASSERT_TRUE(ChooseFromMenuBar(main, kHelpMenu, 3));
    const HWND report = WaitForReport();
    ASSERT_NE(report, nullptr);
    // Pane 3 says where the game was found: its screen and the area's origin.
    const std::string where = m_pApp->StatusText(kPaneDiagnostics);
    EXPECT_EQ(where.rfind("Screen: ", 0), 0u) << where;
    EXPECT_NE(where.rfind("Screen: 0:", 0), 0u) << where;

    // While the report is open the watch loop reads nothing, though the
    // window's message loop runs, and its timers with it, all along.
    const int monitored = CountEvents(m_pApp->Trace(), "monitor");
    EXPECT_TRUE(KeepsAnswering(main, kPausedTicks * kWatchGameMs));
    EXPECT_EQ(CountEvents(m_pApp->Trace(), "monitor"), monitored);

    // Typed and sent as a user does.
    BringToFront(report);
    ASSERT_TRUE(TypeInto(report, "hi", "hi"));
    ASSERT_TRUE(SendReport(report));
    EXPECT_TRUE(m_pApp->WaitForStatus(kPaneDiagnostics, " ", kWindowWaitMs));
    EXPECT_TRUE(
        m_pApp->WaitForEvents("monitor", monitored + 2, kWindowWaitMs));  // the loop goes on

    const std::string folder = OnlySubfolder(m_pApp->Folder() + "\\reports");
    ASSERT_FALSE(folder.empty());
    const std::string text = ReadText(folder + "\\report.txt");
    EXPECT_NE(text.find("hi"), std::string::npos) << text;
    EXPECT_NE(text.find(where), std::string::npos) << text;
    // The picture is the game's window as it was when the report began.
    const Picture picture = LoadBmpFile(folder + "\\game.bmp");
    EXPECT_EQ(picture.width, kGameRect.right - kGameRect.left);
    EXPECT_EQ(picture.height, kGameRect.bottom - kGameRect.top);
    ExpectNoInputOutsideTheGame();
}

// The width and height a PNG file's header gives, or 0 x 0 when it is none.
SIZE PngSize(const std::string& bytes) {
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0) {
        return {0, 0};
    }
    auto at = [&](size_t i) {
        return (static_cast<unsigned char>(bytes[i]) << 24) |
               (static_cast<unsigned char>(bytes[i + 1]) << 16) |
               (static_cast<unsigned char>(bytes[i + 2]) << 8) |
               static_cast<unsigned char>(bytes[i + 3]);
    };
    return {static_cast<LONG>(at(16)), static_cast<LONG>(at(20))};
}

// The searches of a template in seen.json's "explain", each as its own text.
std::vector<std::string> SearchesOf(const std::string& json, int bitmap) {
    std::vector<std::string> found;
    const std::string key = "{\"bitmap\": " + std::to_string(bitmap) + ",";
    for (size_t at = json.find(key); at != std::string::npos; at = json.find(key, at + 1)) {
        found.push_back(json.substr(at, json.find('}', at) - at + 1));
    }
    return found;
}

// Sends a bug report from the menu bar and gives its folder.
std::string SendReportFromTheMenu(TallowinApp& app) {
    if (!ChooseFromMenuBar(app.MainWindow(), kHelpMenu, 3)) {
        ADD_FAILURE() << "Help > Submit a bug report could not be chosen";
        return "";
    }
    const HWND report = WaitForReport();
    if (report == nullptr) {
        ADD_FAILURE() << "no bug report window";
        return "";
    }
    if (!SendReport(report)) {
        ADD_FAILURE() << "the report was not sent";
        return "";
    }
    return OnlySubfolder(app.Folder() + "\\reports");
}

// The report holds what Tallowin saw in the game window: at the game's own
// zoom the board as the game has it, with the picture of the window's size.
TEST_F(CommandsTest, BugReportHoldsWhatTallowinSawInTheGameWindow) {
    StartGame("--start 13 --seed 11");
    StartTallowin(TestSettings());
    WaitUntilMonitoring();
    const std::string folder = SendReportFromTheMenu(*m_pApp);
    ASSERT_FALSE(folder.empty());

    const std::string json = ReadText(folder + "\\seen.json");
    EXPECT_EQ(JsonField(json, "screen"), "13") << json;
    const std::vector<std::string> starts = EventLines(GameLog(), "game_start");
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(JsonField(json, "board"), JsonField(starts.front(), "board")) << json;
    EXPECT_FALSE(SearchesOf(json, kBoardAnchor).empty()) << json;
    const SIZE size = PngSize(ReadText(folder + "\\seen.png"));
    EXPECT_EQ(size.cx, kGameRect.right - kGameRect.left);
    EXPECT_EQ(size.cy, kGameRect.bottom - kGameRect.top);
    const std::string text = ReadText(folder + "\\report.txt");
    EXPECT_NE(text.find("seen.png"), std::string::npos) << text;
    ExpectNoInputOutsideTheGame();
}

// A page zoomed to 110 %: the game is not found, and what Tallowin saw says
// why in words: the board's anchor has a closest candidate that disagrees in
// more pixels than a match may. No picture of the window is kept.
TEST_F(CommandsTest, BugReportOfAZoomedPageShowsTheNearMiss) {
    StartGame("--start 13 --seed 11 --zoom 110");
    StartTallowin(TestSettings());
    // Looking for the game area in the browser, whose zoom it would reset
    // only once the page has been in front for a while.
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::string state = m_pApp->StatusText(kPaneState);
            return state == kTextSearchingArea || state == kTextWaitingZoomReset;
        },
        kWindowWaitMs))
        << m_pApp->StatusText(kPaneState);
    const std::string folder = SendReportFromTheMenu(*m_pApp);
    ASSERT_FALSE(folder.empty());
    // The page was never zoomed back while the report was made.
    EXPECT_EQ(CountEvents(GameLog(), "zoom_reset"), 0);

    const std::string json = ReadText(folder + "\\seen.json");
    EXPECT_EQ(JsonField(json, "screen"), "0") << json;
    EXPECT_EQ(JsonField(json, "text"), std::string(30, '.')) << json;
    int nearMisses = 0;
    for (const std::string& search : SearchesOf(json, kBoardAnchor)) {
        const long long disagreeing = JsonInt(search, "disagreeing");
        const long long allowed = JsonInt(search, "allowed");
        nearMisses += JsonField(search, "found") == "false" && disagreeing > allowed &&
                      disagreeing < 4 * allowed;
    }
    EXPECT_GT(nearMisses, 0) << json;
    // With no game found the window held may be any window: no picture of it.
    EXPECT_EQ(GetFileAttributesA((folder + "\\seen.png").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((folder + "\\game.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
    ExpectNoInputOutsideTheGame();
}

TEST_F(CommandsTest, CollapseDuringAutoPlayKeepsShowHintOffUntilAutoPlayStops) {
    StartGame("--start 13 --seed 12 --moves 500");
    StartTallowin(TestSettings());
    WaitUntilMonitoring();
    const HWND main = m_pApp->MainWindow();
    const HWND showHint = GetDlgItem(main, kIdShowHint);
    const HWND collapse = GetDlgItem(main, kIdCollapse);
    RECT expanded = {};
    GetWindowRect(main, &expanded);
    const RECT autoPlayExpanded = m_pApp->ControlRect(kIdAutoPlay);

    ASSERT_TRUE(m_pApp->ClickButton(kIdAutoPlay));
    ASSERT_TRUE(WaitFor([&] { return !IsWindowEnabled(showHint); }, kWindowWaitMs));

    // Right after an action the next one is a step away: the clicks cross no drag.
    ASSERT_TRUE(WaitForNextAction(kStepWaitMs)) << Diagnostics();
    ASSERT_TRUE(m_pApp->ClickButton(kIdCollapse));
    ASSERT_TRUE(
        WaitFor([&] { return !IsWindowVisible(GetDlgItem(main, kIdDisplay)); }, kWindowWaitMs));
    RECT collapsed = {};
    GetWindowRect(main, &collapsed);
    EXPECT_EQ(collapsed.left, expanded.left);
    EXPECT_EQ(collapsed.top, expanded.top);
    EXPECT_EQ(collapsed.bottom - collapsed.top, expanded.bottom - expanded.top - kCollapseHeight);
    EXPECT_EQ(m_pApp->ControlRect(kIdAutoPlay).top, autoPlayExpanded.top - kCollapseHeight);
    char caption[32] = {};
    GetWindowTextA(collapse, caption, sizeof caption);
    EXPECT_STREQ(caption, "Expand");
    EXPECT_FALSE(IsWindowEnabled(showHint));

    // Expanded again while the program plays: "Show Hint" stays off.
    ASSERT_TRUE(WaitForNextAction(kStepWaitMs)) << Diagnostics();
    ASSERT_TRUE(m_pApp->ClickButton(kIdCollapse));
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(GetDlgItem(main, kIdDisplay)) != FALSE; },
                        kWindowWaitMs));
    RECT again = {};
    GetWindowRect(main, &again);
    EXPECT_EQ(again.bottom - again.top, expanded.bottom - expanded.top);
    GetWindowTextA(collapse, caption, sizeof caption);
    EXPECT_STREQ(caption, "Collapse");
    EXPECT_FALSE(IsWindowEnabled(showHint));

    // Only the end of automatic play gives it back.
    ASSERT_TRUE(WaitForNextAction(kStepWaitMs));
    ASSERT_TRUE(m_pApp->ClickButton(kIdAutoPlay));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(showHint) != FALSE; }, kWindowWaitMs));
    ExpectNoInputOutsideTheGame();
}

// Ticks a check box of a dialog with a click on its box.
void Tick(HWND dialog, int id) {
    const HWND box = GetDlgItem(dialog, id);
    RECT rc = {};
    GetWindowRect(box, &rc);
    EXPECT_TRUE(ClickAndWait(
        {box, {rc.left + kCheckBoxClickX, (rc.top + rc.bottom) / 2}},
        [&] { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; },
        [&] { return IsDlgButtonChecked(dialog, id) == BST_UNCHECKED; }))
        << "check box " << id;
}

TEST_F(CommandsTest, TrayOptionsWhileHiddenTakeEffectAfterOkOnly) {
    // Five in a row and complete games are on in the file, yet every run
    // starts with both off until the options dialog is accepted.
    ProgramSettings settings = TestSettings();
    settings.m_bMinimizeToTray = true;
    settings.m_bAlwaysOnTop = false;
    settings.m_bFiveInARow = true;
    settings.m_bCompleteGames = true;
    StartTallowin(settings);
    const HWND main = m_pApp->MainWindow();
    const std::string ini = m_pApp->Folder() + "\\" + kSettingsFileName;
    ASSERT_EQ(LastSettings("fiveInARow"), "false");
    ASSERT_EQ(LastSettings("completeGames"), "false");
    EXPECT_EQ(GetWindowLongA(main, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    const std::vector<HWND> othersInTray = WineTrayIcons();
    PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(main); }, kWindowWaitMs));

    // Cancel: nothing is read again.
    ASSERT_TRUE(ChooseFromTrayMenu(main, kTrayOptions, othersInTray));
    HWND options = WaitForShown(kDialogClass, "Program options");
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(IsWindowVisible(main));  // still in the tray
    Tick(options, IDC_OPT_ALWAYS_ON_TOP);
    ASSERT_TRUE(PressKeyIn(options, VK_ESCAPE, [&] { return Gone(options); }));
    EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "AlwaysOnTop:", -1, ini.c_str()), 0);

    // OK: the file is written and read again, and the window goes on top.
    ASSERT_TRUE(ChooseFromTrayMenu(main, kTrayOptions, othersInTray));
    options = WaitForShown(kDialogClass, "Program options");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(options, IDC_OPT_FIVE_IN_A_ROW), BST_UNCHECKED);
    Tick(options, IDC_OPT_ALWAYS_ON_TOP);
    Tick(options, IDC_OPT_FIVE_IN_A_ROW);
    ASSERT_TRUE(ClickOk(options, [&] { return Gone(options); }));

    EXPECT_TRUE(WaitFor([&] { return (GetWindowLongA(main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; },
                        kWindowWaitMs));
    // Read again once, after OK: Cancel read nothing.
    EXPECT_EQ(CountEvents(m_pApp->Trace(), "settings", "when", "options"), 1);
    EXPECT_EQ(LastSettings("fiveInARow"), "true");
    EXPECT_EQ(LastSettings("completeGames"), "false");  // as the dialog saved it
    EXPECT_EQ(LastSettings("alwaysOnTop"), "true");
    EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "AlwaysOnTop:", -1, ini.c_str()), 1);
    EXPECT_EQ(GetPrivateProfileIntA("GAME", "fiveinarow", -1, ini.c_str()), 1);

    // "Restore" brings the window back; "Exit" ends the program.
    ASSERT_TRUE(ChooseFromTrayMenu(main, kTrayRestore, othersInTray));
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; }, kWindowWaitMs));
    PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(main); }, kWindowWaitMs));
    ASSERT_TRUE(ChooseFromTrayMenu(main, kTrayExit, othersInTray));
    EXPECT_TRUE(WaitFor([&] { return m_pApp->HasExited(); }, kWindowWaitMs));
}

TEST_F(CommandsTest, RunsFromAFolderNamedInCyrillicAndCjkLetters) {
    // Installed under a user's name that no one code page holds.
    const std::string name = "\xD0\x96\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0-"  // Жанна
                             "\xE7\x8E\xA9\xE5\xAE\xB6-";                     // 玩家
    StartGame("--start 13 --seed 26 --moves 2");
    StartTallowin(TestSettings(), NewAppFolder{"tallowin-e2e-" + name});
    const std::string folder = m_pApp->Folder();
    ASSERT_NE(folder.find(name), std::string::npos) << folder;
    const HWND main = m_pApp->MainWindow();
    // Its settings file is read from there: the file's value, not the default.
    EXPECT_EQ(LastSettings("alwaysHint"), "false");
    WaitUntilMonitoring();

    // ... and written there when the options are accepted.
    const std::string ini = folder + "\\" + kSettingsFileName;
    ASSERT_TRUE(ChooseFromMenuBar(main, kOptionsMenu, 0));
    const HWND options = WaitForShown(kDialogClass, "Program options");
    ASSERT_NE(options, nullptr);
    Tick(options, IDC_OPT_MINIMIZE_TO_TRAY);
    ASSERT_TRUE(ClickOk(options, [&] { return Gone(options); }));
    EXPECT_TRUE(m_pApp->WaitForEvents("settings", 1, kWindowWaitMs, "when", "options"));
    EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "MinimizeToTray:", -1, ini.c_str()), 1);
    EXPECT_EQ(LastSettings("minimizeToTray"), "true");

    // Its help page, the one beside it.
    ASSERT_TRUE(ChooseFromMenuBar(main, kHelpMenu, 2));
    ASSERT_TRUE(WaitFor([&] { return !Opened().empty(); }, kWindowWaitMs));
    EXPECT_NE(Opened().back().find(name), std::string::npos) << Opened().back();
    EXPECT_NE(GetFileAttributesA((folder + "\\Tallowin-help.html").c_str()),
              INVALID_FILE_ATTRIBUTES);

    // A bug report, saved in a folder of its own beside it.
    ASSERT_TRUE(ChooseFromMenuBar(main, kHelpMenu, 3));
    const HWND report = WaitForReport();
    ASSERT_NE(report, nullptr);
    BringToFront(report);
    ASSERT_TRUE(SendReport(report));
    const std::string reportFolder = OnlySubfolder(folder + "\\reports");
    ASSERT_FALSE(reportFolder.empty());
    EXPECT_EQ(LoadBmpFile(reportFolder + "\\game.bmp").width, kGameRect.right - kGameRect.left);

    // And it plays, as a user starts it: two whole games.
    ASSERT_TRUE(m_pApp->WaitForStatus(kPaneDiagnostics, " ", kWindowWaitMs));
    ASSERT_TRUE(PlayTwoWholeGames()) << Diagnostics();
    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()),
              (std::vector<std::string>{"on:button", "off:button"}));
    // The settings it wrote are still those it was given.
    EXPECT_EQ(GetPrivateProfileIntA("SPEED", "PlaySpeed:", -1, ini.c_str()), kTestPlaySpeed);
    // Its record of the games is there too.
    const std::vector<RecordLine> record =
        NightRecord(folder + "\\" + kRecordFileName).Read();
    EXPECT_GE(std::count_if(record.begin(), record.end(),
                            [](const RecordLine& line) { return line.kind == "game"; }),
              1);
    ExpectNoInputOutsideTheGame();
}

// The Deep search item's tick as the program last showed it in its menu.
std::string DeepSearchTick(const TallowinApp& app) {
    const std::vector<std::string> lines = EventLines(app.Trace(), "menu", "item", "Deep search");
    if (lines.empty()) {
        return "not shown";
    }
    return JsonField(lines.back(), "ticked") == "true" ? "ticked" : "not ticked";
}

// Options > Deep search: chosen from the menu it is ticked and saved at once,
// it is still on after a restart, and automatic play with it plays whole
// games, each move chosen by the deeper search, with no stray click and no
// refused move.
TEST_F(CommandsTest, DeepSearchFromTheMenuSurvivesARestartAndPlaysWholeGames) {
    StartGame("--start 13 --seed 27 --moves 2");
    StartTallowin(TestSettings());
    WaitUntilMonitoring();
    const std::string ini = m_pApp->Folder() + "\\Tallowin.ini";
    EXPECT_EQ(LastSettings("deepSearch"), "false");
    EXPECT_EQ(DeepSearchTick(*m_pApp), "not ticked");

    ASSERT_TRUE(ChooseFromMenuBar(m_pApp->MainWindow(), kOptionsMenu, 2));
    ASSERT_TRUE(m_pApp->WaitForEvents("settings", 1, kWindowWaitMs, "when", "deep search"));
    EXPECT_EQ(LastSettings("deepSearch"), "true");
    EXPECT_EQ(DeepSearchTick(*m_pApp), "ticked");
    EXPECT_EQ(GetPrivateProfileIntA("SEARCH", "DeepSearch:", -1, ini.c_str()), 1);

    ASSERT_TRUE(m_pApp->Close());
    ASSERT_TRUE(m_pApp->Start());
    WaitUntilMonitoring();
    EXPECT_EQ(LastSettings("deepSearch"), "true");
    EXPECT_EQ(DeepSearchTick(*m_pApp), "ticked");

    ASSERT_TRUE(PlayTwoWholeGames()) << Diagnostics();
    const std::vector<std::string> played = EventLines(m_pApp->Trace(), "play result");
    ASSERT_FALSE(played.empty());
    for (const std::string& line : played) {
        EXPECT_EQ(JsonField(line, "search"), "deep") << line;
    }
    const std::vector<std::string> log = GameLog();
    EXPECT_EQ(CountEvents(log, "stray_click"), 0) << Diagnostics();
    EXPECT_EQ(CountEvents(log, "move", "accepted", "false"), 0) << Diagnostics();
    ExpectNoInputOutsideTheGame();
}

}  // namespace
