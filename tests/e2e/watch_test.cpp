// The watch loop seen from outside: Tallowin finds the game and monitors it
// without touching it, says "Game Not Found" when there is no game, and
// "Searching for game area" in a browser window that shows no game.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/timers.h"
#include "tests/win/support/desktop.h"
#include "tests/win/support/window_actions.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/json_lines.h"

namespace {

using WatchTest = E2eTest;

// Watch ticks that the checks below span.
constexpr int kTicks = 4;

TEST_F(WatchTest, FindsTheGameAndMonitorsItWithoutTouchingIt) {
    StartDecoy();
    StartGame("--start 13 --seed 11");
    ProgramSettings settings = TestSettings();
    settings.m_bAlwaysHint = true;  // a "monitor" line at every tick of the watch loop
    StartTallowin(settings);
    WaitUntilMonitoring();
    ParkCursor();
    // A few more watch ticks: it keeps monitoring and sends the game nothing.
    ASSERT_TRUE(WaitForWatchTicks(kTicks));
    EXPECT_EQ(m_pApp->StatusText(kStatePane), "Monitoring game...");
    const std::vector<std::string> trace = m_pApp->Trace();
    EXPECT_EQ(CountEvents(trace, "status", "text", "Game Not Found"), 0);
    EXPECT_EQ(CountEvents(trace, "action"), 0);
    const std::vector<std::string> log = GameLog();
    EXPECT_EQ(CountEvents(log, "move"), 0) << m_pSim->Log();
    EXPECT_EQ(CountEvents(log, "button"), 0) << m_pSim->Log();
    ExpectNoInputOutsideTheGame();
}

TEST_F(WatchTest, SaysGameNotFoundWithoutAGame) {
    StartTallowin(TestSettings());
    ASSERT_TRUE(m_pApp->WaitForStatus(kStatePane, "Game Not Found", kStartWaitMs))
        << m_pApp->StatusText(kStatePane);
    // It stays so, tick after tick: the window's timers run all along.
    EXPECT_TRUE(KeepsAnswering(m_pApp->MainWindow(), kTicks * kWatchGameMs));
    EXPECT_EQ(m_pApp->StatusText(kStatePane), "Game Not Found");
    EXPECT_EQ(CountEvents(m_pApp->Trace(), "status", "pane", "0"), 1);
}

TEST_F(WatchTest, SearchesForTheGameAreaInABrowserWithoutTheGame) {
    // A browser window (Chrome's class, a title, the game's size) with a blank page.
    TestWindowOptions options;
    options.className = "Chrome_WidgetWin_1";
    options.title = "New Tab - Quammo Games";
    options.rect = kGameRect;
    options.colour = RGB(255, 255, 255);
    options.activate = true;
    TestWindow browser(options);
    ASSERT_NE(browser.Handle(), nullptr);
    StartTallowin(TestSettings());
    // The browser in front: once the new window has been in front a while,
    // the program resets its zoom, and from then on it only searches.
    ASSERT_TRUE(BringToFront(browser.Handle()));
    ASSERT_TRUE(m_pApp->WaitForStatus(kStatePane, "Searching for game area", kStartWaitMs))
        << m_pApp->StatusText(kStatePane);
    EXPECT_TRUE(KeepsAnswering(m_pApp->MainWindow(), kTicks * kWatchGameMs));
    EXPECT_EQ(m_pApp->StatusText(kStatePane), "Searching for game area");
    const std::vector<std::string> trace = m_pApp->Trace();
    EXPECT_EQ(CountEvents(trace, "status", "text", "Game Not Found"), 0);
    EXPECT_EQ(CountEvents(trace, "status", "text", "Monitoring game..."), 0);
    // The zoom reset reached the browser as Ctrl+0, and nothing else did.
    int zeros = 0;
    for (const ReceivedMessage& m : browser.KeyMessages()) {
        zeros += m.message == WM_KEYDOWN && m.wParam == '0' ? 1 : 0;
    }
    EXPECT_EQ(zeros, 1);
    EXPECT_TRUE(browser.ButtonMessages().empty()) << browser.DescribeMouseMessages();
}

}  // namespace
