// The main window end to end: minimised to the tray and back with a double
// click on the icon, the icon again after the shell restarts, a second start
// of the program, and its size on screens of 120 and 144 dots per inch.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_dlg_win.h"
#include "tests/support/desktop.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/json_lines.h"
#include "tests/support/recording_window.h"

namespace {

constexpr DWORD kWindowWaitMs = 5000;
// A second start looks for the running window for 3 s at most, and ends.
constexpr DWORD kSecondStartWaitMs = 10000;
// Long enough for a window that has just been laid out to be painted.
constexpr DWORD kPaintSettleMs = 500;

// True while the shell holds the program's tray icon: only an icon that
// exists can be modified. The tip is the program's own, so nothing changes.
bool TrayIconExists(HWND main) {
    NOTIFYICONDATAA nid = {};
    nid.cbSize = sizeof nid;
    nid.hWnd = main;
    nid.uID = kTrayIconId;
    nid.uFlags = NIF_TIP;
    lstrcpynA(nid.szTip, "Korvane Ovrin", sizeof nid.szTip);
    return Shell_NotifyIconA(NIM_MODIFY, &nid) != FALSE;
}

using MainWindowTest = E2eTest;

TEST_F(MainWindowTest, MinimisesToTheTrayAndComesBackOnADoubleClick) {
    ProgramSettings settings = TestSettings();
    settings.m_bMinimizeToTray = true;
    StartTallowin(settings);
    const HWND main = m_pApp->MainWindow();
    ASSERT_TRUE(IsWindowVisible(main));
    EXPECT_FALSE(TrayIconExists(main));
    const int traysBefore = static_cast<int>(WineTrayIcons().size());

    PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(main); }, kWindowWaitMs));
    EXPECT_TRUE(WaitFor([&] { return TrayIconExists(main); }, kWindowWaitMs));
    // Under Wine the icon is also to be seen in its tray window.
    const bool wine = FindWindowA(kWineTrayClass, nullptr) != nullptr;
    if (wine) {
        EXPECT_TRUE(WaitFor([&] { return static_cast<int>(WineTrayIcons().size()) == traysBefore + 1; }, kWindowWaitMs));
    }

    PostMessageA(main, WM_TRAY_NOTIFY, kTrayIconId, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(main) && !IsIconic(main); }, kWindowWaitMs));
    EXPECT_TRUE(WaitFor([&] { return !TrayIconExists(main); }, kWindowWaitMs));
    if (wine) {
        EXPECT_TRUE(WaitFor([&] { return static_cast<int>(WineTrayIcons().size()) == traysBefore; }, kWindowWaitMs));
    }
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == main; }, kWindowWaitMs));

    // In the tray again, then "Exit" from the tray menu: the icon goes with the program.
    PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(
        WaitFor([&] { return !IsWindowVisible(main) && TrayIconExists(main); }, kWindowWaitMs));
    PostMessageA(main, WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_TRUE(WaitFor([&] { return m_pApp->HasExited(); }, kWindowWaitMs));
    EXPECT_FALSE(TrayIconExists(main));
    if (wine) {
        EXPECT_TRUE(WaitFor([&] { return static_cast<int>(WineTrayIcons().size()) == traysBefore; }, kWindowWaitMs));
    }
}

TEST_F(MainWindowTest, TheTrayIconComesBackWhenTheShellRestarts) {
    ProgramSettings settings = TestSettings();
    settings.m_bMinimizeToTray = true;
    StartTallowin(settings);
    const HWND main = m_pApp->MainWindow();
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    const int traysBefore = static_cast<int>(WineTrayIcons().size());

    // Shown on the desktop, the program has no icon to give a new shell.
    SendMessageA(main, taskbarCreated, 0, 0);
    EXPECT_FALSE(TrayIconExists(main));

    PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(
        WaitFor([&] { return !IsWindowVisible(main) && TrayIconExists(main); }, kWindowWaitMs));
    // The shell goes, and its icons with it; the new one tells every window.
    NOTIFYICONDATAA nid = {};
    nid.cbSize = sizeof nid;
    nid.hWnd = main;
    nid.uID = kTrayIconId;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &nid));
    ASSERT_FALSE(TrayIconExists(main));
    SendMessageA(main, taskbarCreated, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return TrayIconExists(main); }, kWindowWaitMs));
    if (FindWindowA(kWineTrayClass, nullptr) != nullptr) {
        EXPECT_TRUE(WaitFor([&] { return static_cast<int>(WineTrayIcons().size()) == traysBefore + 1; }, kWindowWaitMs));
    }
    // Still the one icon that a double click takes away again.
    PostMessageA(main, WM_TRAY_NOTIFY, kTrayIconId, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(
        WaitFor([&] { return IsWindowVisible(main) && !TrayIconExists(main); }, kWindowWaitMs));
}

// A window of the test's own over the program's, in front.
std::unique_ptr<RecordingWindow> CoverWindow(HWND main) {
    RecordingWindowOptions options;
    options.className = "TallowinE2eCover";
    GetWindowRect(main, &options.rect);
    options.activate = true;
    auto cover = std::make_unique<RecordingWindow>(options);
    BringToFront(cover->Handle());
    return cover;
}

TEST_F(MainWindowTest, ASecondStartBringsTheRunningProgramForwardAndEnds) {
    ProgramSettings settings = TestSettings();
    settings.m_bMinimizeToTray = true;
    StartTallowin(settings);
    const HWND main = m_pApp->MainWindow();

    // Hidden in the tray: out of it, in front.
    PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(
        WaitFor([&] { return !IsWindowVisible(main) && TrayIconExists(main); }, kWindowWaitMs));
    EXPECT_EQ(m_pApp->StartAgain(kSecondStartWaitMs), 0u);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(main) && !IsIconic(main); }, kWindowWaitMs));
    EXPECT_TRUE(WaitFor([&] { return !TrayIconExists(main); }, kWindowWaitMs));
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == main; }, kWindowWaitMs));

    // Behind another window: in front.
    {
        const auto cover = CoverWindow(main);
        ASSERT_EQ(GetForegroundWindow(), cover->Handle());
        EXPECT_EQ(m_pApp->StartAgain(kSecondStartWaitMs), 0u);
        EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == main; }, kWindowWaitMs));
    }

    // With the options dialog open: the dialog, which holds the main window, in front.
    PostMessageA(main, WM_COMMAND, ID_PROGRAM_OPTIONS, 0);
    HWND options = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            options = FindWindowA(nullptr, "Program options");
            return options != nullptr && IsWindowVisible(options);
        },
        kWindowWaitMs));
    {
        const auto cover = CoverWindow(main);
        ASSERT_EQ(GetForegroundWindow(), cover->Handle());
        EXPECT_EQ(m_pApp->StartAgain(kSecondStartWaitMs), 0u);
        EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == options; }, kWindowWaitMs));
    }
    PostMessageA(options, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(options); }, kWindowWaitMs));

    // One program all along, its trace untouched by the second starts (given
    // the same file) and telling of each.
    EXPECT_FALSE(m_pApp->HasExited());
    const std::vector<std::string> trace = m_pApp->Trace();
    EXPECT_EQ(CountEvents(trace, "settings", "when", "start"), 1);
    const std::vector<std::string> seconds = EventLines(trace, "second start");
    ASSERT_EQ(seconds.size(), 3u);
    EXPECT_EQ(JsonField(seconds[0], "from tray"), "true");
    EXPECT_EQ(JsonField(seconds[1], "from tray"), "false");
    EXPECT_EQ(JsonField(seconds[2], "dialog"), "true");
}

// Wine takes the screen's dots per inch from this value when a program starts.
class LogPixelsSetting {
public:
    explicit LogPixelsSetting(DWORD dpi) {
        RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &m_hKey, nullptr);
        DWORD size = sizeof m_dwOld;
        m_bHadValue = RegQueryValueExA(m_hKey, kValue, nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(&m_dwOld), &size) == ERROR_SUCCESS;
        RegSetValueExA(m_hKey, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof dpi);
    }
    ~LogPixelsSetting() { Restore(); }
    LogPixelsSetting(const LogPixelsSetting&) = delete;
    LogPixelsSetting& operator=(const LogPixelsSetting&) = delete;

    // Back as it was, so that programs started later see the usual screen.
    void Restore() {
        if (m_hKey == nullptr) {
            return;
        }
        if (m_bHadValue) {
            RegSetValueExA(m_hKey, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&m_dwOld),
                           sizeof m_dwOld);
        } else {
            RegDeleteValueA(m_hKey, kValue);
        }
        RegCloseKey(m_hKey);
        m_hKey = nullptr;
    }

private:
    static constexpr const char* kKey = "Control Panel\\Desktop";
    static constexpr const char* kValue = "LogPixels";
    HKEY m_hKey = nullptr;
    DWORD m_dwOld = 0;
    bool m_bHadValue = false;
};

// The skin is 227 x 328; the window grows to 1.03 of its width and, by the
// sum of both dots per inch, 1.18 (240) or 1.21 (288) of its height, truncated.
// At 96 it keeps the size that shows the skin exactly.
struct ResolutionCase {
    int dpi;
    int width;  // 0: no growth
    int height;
};
constexpr ResolutionCase kResolutionCases[] = {{96, 0, 0}, {120, 233, 387}, {144, 233, 396}};
constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;

TEST_F(MainWindowTest, GrowsByTheSkinFactorsOnHighResolutionScreens) {
    for (const ResolutionCase& c : kResolutionCases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi");
        LogPixelsSetting logPixels(static_cast<DWORD>(c.dpi));
        StartTallowin(TestSettings());
        const HWND main = m_pApp->MainWindow();
        // The first watch tick has filled the status line: start-up is over.
        ASSERT_TRUE(
            WaitFor([&] { return !m_pApp->StatusText(kStatePane).empty(); }, kWindowWaitMs));
        logPixels.Restore();

        const std::vector<std::string> lines = EventLines(m_pApp->Trace(), "high resolution");
        RECT rc = {};
        GetWindowRect(main, &rc);
        if (c.width == 0) {
            EXPECT_TRUE(lines.empty());
            RECT client = {};
            GetClientRect(main, &client);
            EXPECT_EQ(client.right, kSkinWidth);
            EXPECT_EQ(client.bottom, kSkinHeight);
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(JsonInt(lines[0], "dpiX"), c.dpi);
            EXPECT_EQ(JsonInt(lines[0], "dpiY"), c.dpi);
            EXPECT_EQ(JsonInt(lines[0], "width"), c.width);
            EXPECT_EQ(JsonInt(lines[0], "height"), c.height);
            EXPECT_EQ(rc.right - rc.left, c.width);
            EXPECT_EQ(rc.bottom - rc.top, c.height);
        }
        // For the record of how the window looks at each scale.
        Sleep(kPaintSettleMs);
        SaveScreenshot(CaptureScreen(rc), "main_window_" + std::to_string(c.dpi) + "dpi");
        m_pApp.reset();
    }
}

}  // namespace
