// Hints end to end: with "Always hint" the board display keeps the move's
// markers on the board picture; "Show Hint" shows the move once the engine's
// search, polled every 20 ms, has ended; "Play Hint" plays exactly the move
// the hint showed, one move, and leaves the cursor where it was, and gives
// up 3 s after the click when
// there is nothing to play; one refused for want of the game area leaves
// nothing behind for the AutoPlay after it; it presses nothing where a window lies over the
// game, and plays a game on the monitor beside the primary one.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/win/support/desktop.h"
#include "tests/win/support/window_actions.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/json_lines.h"
#include "tests/e2e/sim_places.h"
#include "tests/win/support/sim_game.h"
#include "ui/skin_dialog.h"

namespace {

// Bound for a few moves: a few seconds each.
constexpr DWORD kGamesWaitMs = 60000;
// A drawn marker's top-left corner lies this far up and left of its point.
constexpr int kMarkerOffset = 12;
// "Play Hint" gives up this long after the click.
constexpr long long kGiveUpMs = 3000;

// The display's marker pictures, from the files the program's resources are made of.
Picture MarkerPicture(int id) {
    return LoadBmpFile(WindowsPath(std::string(TALLOWIN_SOURCE_DIR) + "/resources/bitmaps/" +
                                   std::to_string(id) + ".bmp"));
}

// The two points of a "points" field [[x0, y0], [x1, y1]].
bool ParsePoints(const std::string& text, POINT& from, POINT& to) {
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (std::sscanf(text.c_str(), "[[%ld, %ld], [%ld, %ld]]", &x0, &y0, &x1, &y1) != 4) {
        return false;
    }
    from = {x0, y0};
    to = {x1, y1};
    return true;
}

using HintTest = E2eTest;

TEST_F(HintTest, AlwaysHintKeepsTheMoveMarkersOnTheBoardPicture) {
    StartDecoy();
    StartGame("--start 13 --seed 5");
    ProgramSettings settings = TestSettings();
    settings.m_bAlwaysHint = true;
    StartTallowin(settings);
    WaitUntilMonitoring();
    ParkCursor();
    ASSERT_TRUE(m_pApp->WaitForEvents("monitor", 1, kStepWaitMs, "answer", "[28]"));

    const Picture start = MarkerPicture(IDB_MARKER_START);
    const Picture target = MarkerPicture(IDB_MARKER_TARGET);
    ASSERT_GT(start.width, 0);
    ASSERT_GT(target.width, 0);
    // The markers blink with the watch ticks: look until one capture holds both.
    Picture shot;
    std::vector<POINT> starts, targets;
    const RECT display = m_pApp->ControlRect(kIdDisplay);
    WaitFor(
        [&] {
            shot = CaptureScreen(display);
            starts = FindSprite(shot, start);
            targets = FindSprite(shot, target);
            return starts.size() == 1 && targets.size() == 1;
        },
        kStepWaitMs, 50);
    SaveScreenshot(shot, "e2e_always_hint_display");
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(targets.size(), 1u);
    // A move drags along a row or a column, and the markers stand on the board picture.
    const POINT from = {starts[0].x + kMarkerOffset, starts[0].y + kMarkerOffset};
    const POINT to = {targets[0].x + kMarkerOffset, targets[0].y + kMarkerOffset};
    EXPECT_TRUE(from.x == to.x || from.y == to.y)
        << from.x << "," << from.y << " -> " << to.x << "," << to.y;
    EXPECT_FALSE(from.x == to.x && from.y == to.y);
    // Hints only: the game was not touched.
    EXPECT_EQ(CountEvents(GameLog(), "move"), 0) << m_pSim->Log();
    ExpectNoInputOutsideTheGame();
}

TEST_F(HintTest, ShowHintShowsTheMoveOnceTheSearchHasEnded) {
    StartDecoy();
    StartGame("--start 13 --seed 6");
    StartTallowin(TestSettings());
    WaitUntilMonitoring();
    ParkCursor();
    ASSERT_TRUE(m_pApp->ClickButton(kIdShowHint));
    ASSERT_TRUE(m_pApp->WaitForEvents("hint result", 1, kStepWaitMs));

    const std::vector<std::string> trace = m_pApp->Trace();
    const std::vector<std::string> hints = EventLines(trace, "hint");
    const std::vector<std::string> results = EventLines(trace, "hint result");
    ASSERT_EQ(hints.size(), 1u);
    ASSERT_EQ(results.size(), 1u);
    // Asked while the board had never been searched: the engine was busy and
    // answered nothing yet; the poll showed its move afterwards.
    EXPECT_EQ(JsonField(hints[0], "thinking"), "true");
    EXPECT_EQ(JsonField(hints[0], "answer"), "[]");
    EXPECT_GE(JsonInt(results[0], "t"), JsonInt(hints[0], "t"));
    POINT from = {}, to = {};
    ASSERT_TRUE(ParsePoints(JsonField(results[0], "points"), from, to)) << results[0];
    const int gameWidth = kGameRect.right - kGameRect.left;
    const int gameHeight = kGameRect.bottom - kGameRect.top;
    for (const POINT& p : {from, to}) {
        EXPECT_TRUE(p.x > 0 && p.x < gameWidth && p.y > 0 && p.y < gameHeight) << results[0];
    }
    EXPECT_TRUE((from.x == to.x) != (from.y == to.y)) << results[0];
    // A hint plays nothing.
    EXPECT_TRUE(AutoPlaySwitches(trace).empty());
    EXPECT_EQ(CountEvents(GameLog(), "move"), 0) << m_pSim->Log();
    ExpectNoInputOutsideTheGame();
}

// The sentinel of "nothing else was played": "Show Hint" answers (a "hint"
// line) only while automatic play is off and no step runs.
void ExpectShowHintAnswers(const TallowinApp& app) {
    EXPECT_TRUE(app.ClickButton(kIdShowHint)) << "Show Hint did not answer";
}

TEST_F(HintTest, PlayHintPlaysExactlyTheHintShownAndLeavesTheCursor) {
    StartDecoy();
    StartGame("--start 13 --seed 9 --moves 50");
    StartTallowin(TestSettings());
    WaitUntilMonitoring();
    ParkCursor();
    // The hint first: where its move starts and ends.
    ASSERT_TRUE(m_pApp->ClickButton(kIdShowHint));
    ASSERT_TRUE(m_pApp->WaitForEvents("hint result", 1, kStepWaitMs));
    const std::string hint = EventLines(m_pApp->Trace(), "hint result")[0];
    POINT from = {}, to = {};
    ASSERT_TRUE(ParsePoints(JsonField(hint, "points"), from, to)) << hint;

    ASSERT_TRUE(m_pApp->ClickButton(kIdPlayHint));
    const POINT before = CursorPos();
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", 2, kStepWaitMs));
    ASSERT_TRUE(WaitForGameToTakeEveryAction()) << Diagnostics();
    const POINT after = CursorPos();
    ExpectShowHintAnswers(*m_pApp);

    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()),
              (std::vector<std::string>{"on:play hint", "off:one move"}));
    const std::vector<std::string> moves = EventLines(GameLog(), "move");
    ASSERT_EQ(moves.size(), 1u) << m_pSim->Log();
    EXPECT_EQ(JsonField(moves[0], "accepted"), "true") << moves[0];
    EXPECT_EQ(JsonInt(moves[0], "from"), GameCellAt(kGameRect, from)) << hint << "\n" << moves[0];
    EXPECT_EQ(JsonInt(moves[0], "to"), GameCellAt(kGameRect, to)) << hint << "\n" << moves[0];
    EXPECT_EQ(CountEvents(m_pApp->Trace(), "action", "kind", "drag"), 1);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    ExpectNoInputOutsideTheGame();
}

TEST_F(HintTest, PlayHintGivesUpThreeSecondsAfterTheClickWhenNothingCanBePlayed) {
    // The game's first screen with its only button covered: the screen is
    // recognised, but there is no element to click and no board to move on.
    StartDecoy();
    StartGame("--start 1 --seed 4");
    RECT button = GameButtonOnScreen(kGameRect, 1);
    TestWindowOptions options;
    options.className = "TallowinE2eCover";
    options.rect = {button.left - 10, button.top - 10, button.right + 10, button.bottom + 10};
    options.colour = RGB(90, 0, 90);
    options.topmost = true;
    TestWindow cover(options);
    ASSERT_NE(cover.Handle(), nullptr);
    StartTallowin(TestSettings());
    WaitUntilMonitoring();
    ParkCursor();
    cover.ClearMessages();
    ASSERT_TRUE(m_pApp->ClickButton(kIdPlayHint));
    const POINT before = CursorPos();
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", 2, kStepWaitMs));

    const std::vector<std::string> trace = m_pApp->Trace();
    EXPECT_EQ(AutoPlaySwitches(trace),
              (std::vector<std::string>{"on:play hint", "off:no move in time"}));
    const std::vector<std::string> switches = EventLines(trace, "autoplay");
    ASSERT_EQ(switches.size(), 2u);
    const long long after = JsonInt(switches[1], "t") - JsonInt(switches[0], "t");
    EXPECT_GE(after, kGiveUpMs);
    // It gives up at the first step past the 3 s.
    EXPECT_LE(after, 2 * kGiveUpMs);
    for (const std::string& step : EventLines(trace, "step")) {
        EXPECT_EQ(JsonField(step, "answer"), "[]") << step;
    }
    EXPECT_EQ(CountEvents(trace, "action"), 0);
    const std::vector<std::string> log = GameLog();
    EXPECT_EQ(CountEvents(log, "button"), 0) << m_pSim->Log();
    EXPECT_EQ(CountEvents(log, "screen"), 1) << m_pSim->Log();
    EXPECT_TRUE(cover.ButtonMessages().empty()) << cover.DescribeMouseMessages();
    const POINT now = CursorPos();
    EXPECT_EQ(now.x, before.x);
    EXPECT_EQ(now.y, before.y);
    ExpectNoInputOutsideTheGame();
}

TEST_F(HintTest, AutoPlayAfterAPlayHintThatFoundNoAreaPlaysOnAsItsOwn) {
    StartDecoy();
    StartGame("--start 13 --seed 25 --moves 500");
    ProgramSettings settings = TestSettings();
    settings.m_bAlwaysHint = true;  // a "monitor" line at every tick of the watch loop
    StartTallowin(settings);
    WaitUntilMonitoring();
    ParkCursor();
    // The game is covered just as "Play Hint" is clicked, right after a tick of
    // the watch loop: the area it knows cannot be found again, and the click
    // is refused. Had the tick come first, the button does nothing: try again.
    TestWindowOptions options;
    options.className = "TallowinE2eCover";
    options.rect = kGameRect;
    options.colour = RGB(90, 0, 90);
    options.topmost = true;
    // Clicked once: when the tick came first the button does nothing. The
    // cursor waits on it, so that the click follows the cover at once.
    const ClickTarget playHint =
        AtCentre(GetDlgItem(m_pApp->MainWindow(), kIdPlayHint), Activation::Any);
    // A busy machine lets the tick win the race more often: more tries, each
    // only when the one before lost it.
    constexpr int kAttempts = 20;
    bool refused = false;
    for (int attempt = 0; attempt < kAttempts && !refused; ++attempt) {
        ASSERT_TRUE(m_pApp->WaitForStatus(kStatePane, "Monitoring game...", kStartWaitMs));
        MoveCursor(playHint.at);
        ASSERT_TRUE(WaitUntilReady(playHint));
        const int ticks = CountEvents(m_pApp->Trace(), "monitor");
        ASSERT_TRUE(m_pApp->WaitForEvents("monitor", ticks + 1, kStepWaitMs));
        TestWindow cover(options);
        ASSERT_NE(cover.Handle(), nullptr);
        // At once, with no wait of its own: the click must follow the cover
        // before the next tick (the button was made ready above).
        ClickAt(playHint.at);
        refused = m_pApp->WaitForEvents("autoplay refused", 1, 1000, "cause", "play hint");
    }
    ASSERT_TRUE(refused) << "the watch loop saw the cover first every time";
    ASSERT_TRUE(m_pApp->WaitForStatus(kStatePane, "Monitoring game...", kStartWaitMs));
    ASSERT_TRUE(WaitForWatchTicks(2)) << Diagnostics();

    // AutoPlay now starts as the button starts it and goes on move after move.
    const POINT button = CentreOf(m_pApp->ControlRect(kIdAutoPlay));
    ASSERT_TRUE(m_pApp->ClickButton(kIdAutoPlay));
    EXPECT_TRUE(CursorLiftedOff(button));
    ASSERT_TRUE(WaitForGameLog(
        [](const std::vector<std::string>& log) {
            return CountEvents(log, "move", "accepted", "true") >= 3;
        },
        kGamesWaitMs))
        << Diagnostics();
    SwitchOffWithoutInput();

    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()),
              (std::vector<std::string>{"on:button", "off:button"}));
    ExpectNoInputOutsideTheGame();
}

TEST_F(HintTest, PlayHintPressesNothingWhereAWindowLiesOverTheMove) {
    StartDecoy();
    StartGame("--start 13 --seed 9 --moves 50");
    StartTallowin(TestSettings());
    WaitUntilMonitoring();
    ParkCursor();
    // Where the move starts, from the hint of the same board.
    ASSERT_TRUE(m_pApp->ClickButton(kIdShowHint));
    ASSERT_TRUE(m_pApp->WaitForEvents("hint result", 1, kStepWaitMs));
    POINT from = {}, to = {};
    const std::string result = EventLines(m_pApp->Trace(), "hint result")[0];
    ASSERT_TRUE(ParsePoints(JsonField(result, "points"), from, to)) << result;
    // A small window over the start point only: the board is still read as it was.
    TestWindowOptions options;
    options.className = "TallowinE2eCover";
    options.rect = {kGameRect.left + from.x - 8, kGameRect.top + from.y - 8,
                    kGameRect.left + from.x + 8, kGameRect.top + from.y + 8};
    options.colour = RGB(90, 0, 90);
    options.topmost = true;
    TestWindow cover(options);
    ASSERT_NE(cover.Handle(), nullptr);
    ParkCursor();
    cover.ClearMessages();
    ASSERT_TRUE(m_pApp->ClickButton(kIdPlayHint));
    const POINT before = CursorPos();
    ASSERT_TRUE(m_pApp->WaitForEvents("fence", 1, kStepWaitMs)) << Diagnostics();
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", 2, kStepWaitMs));

    const std::vector<std::string> trace = m_pApp->Trace();
    for (const std::string& fence : EventLines(trace, "fence")) {
        EXPECT_EQ(JsonField(fence, "reason"), "another window over the game") << fence;
        EXPECT_EQ(JsonField(fence, "class"), "TallowinE2eCover") << fence;
        EXPECT_EQ(JsonField(fence, "after_press"), "false") << fence;
    }
    EXPECT_EQ(CountEvents(trace, "action"), 0);
    EXPECT_TRUE(cover.ButtonMessages().empty()) << cover.DescribeMouseMessages();
    const std::vector<std::string> log = GameLog();
    EXPECT_EQ(CountEvents(log, "move"), 0) << m_pSim->Log();
    EXPECT_EQ(CountEvents(log, "button"), 0) << m_pSim->Log();
    const POINT now = CursorPos();
    EXPECT_EQ(now.x, before.x);
    EXPECT_EQ(now.y, before.y);
    ExpectNoInputOutsideTheGame();
}

TEST_F(HintTest, PlayHintPlaysAGameOnTheSecondMonitor) {
    // The test display's second monitor, 1280 x 1024, stands left of the primary one.
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2) << "the display has one monitor";
    const RECT second = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                         0, 1024};
    ASSERT_EQ(second.left, -1280);
    // With a decoy on each monitor, behind the game.
    StartDecoy();
    ASSERT_NE(m_pSecondDecoy, nullptr);
    StartGameAt({-1200, 0, -100, 820}, "--start 13 --seed 9 --moves 50");
    StartTallowin(TestSettings());
    WaitUntilMonitoring();
    ParkCursor();
    ASSERT_TRUE(m_pApp->ClickButton(kIdPlayHint));
    const POINT before = CursorPos();
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", 2, kStepWaitMs));
    ASSERT_TRUE(WaitForGameToTakeEveryAction()) << Diagnostics();
    const POINT after = CursorPos();
    ExpectShowHintAnswers(*m_pApp);

    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()),
              (std::vector<std::string>{"on:play hint", "off:one move"}));
    const std::vector<std::string> log = GameLog();
    EXPECT_EQ(CountEvents(log, "move", "accepted", "true"), 1) << m_pSim->Log();
    EXPECT_EQ(CountEvents(m_pApp->Trace(), "fence"), 0);
    // Pressed and released on the second monitor.
    const std::vector<std::string> actions = EventLines(m_pApp->Trace(), "action");
    ASSERT_EQ(actions.size(), 1u);
    POINT down = {}, up = {};
    ASSERT_TRUE(ParsePoints(JsonField(actions[0], "screen"), down, up)) << actions[0];
    EXPECT_LT(down.x, 0);
    EXPECT_LT(up.x, 0);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    ExpectNoInputOutsideTheGame();
}

}  // namespace
