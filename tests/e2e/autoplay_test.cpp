// Automatic play end to end: whole games through every screen of the game
// with play-again and the game counter; a double click on "Stop" that stops it once; the stop at the end of a game without
// play-again and when the play time is over; the idle guard; keeping the
// game in front; and the game window closed under it. In every run no input
// lands outside the game: the decoy behind everything stays untouched and the
// game logs no stray click and no refused move.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/night_record.h"
#include "app/timers.h"
#include "tests/win/support/desktop.h"
#include "tests/win/support/window_actions.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/json_lines.h"
#include "ui/skin_dialog.h"

namespace {

// Bounds for whole games: a few seconds each.
constexpr DWORD kGamesWaitMs = 180000;
// The idle guard wants the button held 3 s, counted from the last step that
// saw it up, which may lie up to one step period before the press.
constexpr DWORD kIdleGuardMs = 3000;
constexpr DWORD kStepPeriodMs = kTestPlaySpeed * kPlaySpeedUnitMs;
constexpr DWORD kTickSlackMs = 100;
constexpr DWORD kIdleGuardEarliestMs = kIdleGuardMs - kStepPeriodMs - kTickSlackMs;
constexpr DWORD kIdleGuardWaitMs = 10000;
// Held on the AutoPlay button well beyond the guard's 3 s.
constexpr DWORD kHoldOnButtonMs = 4500;
// The grace period after the game loses the front: 3 s, after a 500 ms check.
constexpr DWORD kGraceEarliestMs = 2500;
constexpr DWORD kGraceLatestMs = 6000;
// A closed game window is noticed at the next step; the step running when it
// closed may first have to end.
constexpr DWORD kNoWindowLatestMs = 2 * kStepPeriodMs + 1000;
// Watch ticks after automatic play went off by which a step it had still
// armed would have come.
constexpr int kTicksPastAStep = static_cast<int>(kStepPeriodMs / kWatchGameMs) + 2;

// The values of one field over the log's events of one kind, in order.
std::vector<int> Sequence(const std::vector<std::string>& log, const std::string& event,
                          const std::string& key) {
    std::vector<int> out;
    for (const std::string& line : EventLines(log, event)) {
        out.push_back(static_cast<int>(JsonInt(line, key)));
    }
    return out;
}

std::string GamesText(int games) {
    return "Games: " + std::to_string(games);
}

class AutoPlayTest : public E2eTest {
protected:
    // The game on its board, Tallowin monitoring it, the cursor parked.
    void SetUpPlay(const std::string& gameOptions, const ProgramSettings& settings) {
        StartDecoy();
        StartGame(gameOptions);
        StartTallowin(settings);
        WaitUntilMonitoring();
        ParkCursor();
    }
    // The same with "Always hint" on: a "monitor" line at every watch tick
    // while automatic play is off, the sentinel of checks that nothing more
    // happened after it went off.
    static ProgramSettings WatchTickSettings() {
        ProgramSettings settings = TestSettings();
        settings.m_bAlwaysHint = true;
        return settings;
    }
    // Automatic play on with a real click on its button; waits for its first move.
    void SwitchOnAndWaitForAMove() {
        ASSERT_TRUE(m_pApp->ClickButton(kIdAutoPlay));
        ASSERT_TRUE(WaitForGameLog(
            [](const std::vector<std::string>& log) {
                return CountEvents(log, "move", "accepted", "true") > 0;
            },
            kStepWaitMs))
            << m_pSim->Log();
    }
};

TEST_F(AutoPlayTest, PlaysWholeGamesThroughEveryScreenAndCountsThem) {
    SetUpPlay("--start 1 --seed 21 --moves 2", TestSettings());
    const POINT button = CentreOf(m_pApp->ControlRect(kIdAutoPlay));
    // Lifted off the button as it switches on, before its first step.
    ASSERT_TRUE(m_pApp->ClickButton(kIdAutoPlay));
    EXPECT_TRUE(CursorLiftedOff(button)) << CursorPos().x << "," << CursorPos().y;
    // Two whole games and the start of a third.
    ASSERT_TRUE(WaitForGameLog(
        [](const std::vector<std::string>& log) { return CountEvents(log, "game_start") >= 3; },
        kGamesWaitMs))
        << m_pSim->Log();
    SwitchOffWithoutInput();

    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()),
              (std::vector<std::string>{"on:button", "off:button"}));
    const std::vector<std::string> log = GameLog();
    // Welcome, lobby, a game, then after each game the flow that ends with play-again.
    EXPECT_EQ(Sequence(log, "screen", "screen"),
              (std::vector<int>{1, 2, 13, 8, 12, 10, 9, 13, 8, 12, 10, 9, 13}))
        << m_pSim->Log();
    EXPECT_EQ(Sequence(log, "button", "element"),
              (std::vector<int>{1, 4, 9, 19, 2, 21, 9, 19, 2, 21}))
        << m_pSim->Log();
    for (const std::string& end : EventLines(log, "game_end")) {
        EXPECT_EQ(JsonInt(end, "moves"), 2) << end;
    }
    const int finished = CountEvents(log, "game_end");
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(m_pApp->StatusText(kGamesPane), GamesText(finished));
    ExpectNoInputOutsideTheGame();
}

TEST_F(AutoPlayTest, ADoubleClickOnStopSwitchesItOffOnce) {
    SetUpPlay("--start 13 --seed 24 --moves 500", WatchTickSettings());
    SwitchOnAndWaitForAMove();
    // Right after an action the next one is a step away: the clicks cross no drag.
    ASSERT_TRUE(WaitForNextAction(kStepWaitMs)) << Diagnostics();
    const ClickTarget stop = AtCentre(GetDlgItem(m_pApp->MainWindow(), kIdAutoPlay), Activation::Any);
    ASSERT_TRUE(WaitUntilReady(stop));
    DoubleClickAt(stop.at);
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", 2, kStepWaitMs));
    ASSERT_TRUE(WaitForGameToTakeEveryAction()) << Diagnostics();
    const int moves = AcceptedMoves();
    // Watch ticks come only while automatic play is off, past the step it
    // would have taken had the second click switched it on again.
    ASSERT_TRUE(WaitForWatchTicks(kTicksPastAStep)) << Diagnostics();
    ASSERT_TRUE(WaitForGameToTakeEveryAction()) << Diagnostics();

    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()),
              (std::vector<std::string>{"on:button", "off:button"}));
    EXPECT_EQ(AcceptedMoves(), moves) << m_pSim->Log();
    ExpectNoInputOutsideTheGame();
}

TEST_F(AutoPlayTest, StopsAtTheEndOfAGameWithoutPlayAgain) {
    ProgramSettings settings = WatchTickSettings();
    settings.m_bAlwaysPlayAgain = false;
    SetUpPlay("--start 13 --seed 22 --moves 2", settings);
    ASSERT_TRUE(m_pApp->ClickButton(kIdAutoPlay));
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", 2, kGamesWaitMs));
    // Nothing more happens after the stop.
    ASSERT_TRUE(WaitForWatchTicks(kTicksPastAStep)) << Diagnostics();
    ASSERT_TRUE(WaitForGameToTakeEveryAction()) << Diagnostics();

    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()),
              (std::vector<std::string>{"on:button", "off:end of game"}));
    const std::vector<std::string> log = GameLog();
    EXPECT_EQ(Sequence(log, "screen", "screen"), (std::vector<int>{13, 8, 12, 10, 9}))
        << m_pSim->Log();
    // The flow's buttons are clicked, play-again is not.
    EXPECT_EQ(Sequence(log, "button", "element"), (std::vector<int>{9, 19, 2})) << m_pSim->Log();
    EXPECT_EQ(CountEvents(log, "game_end"), 1);
    EXPECT_EQ(m_pApp->StatusText(kGamesPane), GamesText(1));
    // The night's record beside the program: the switch, the game with its
    // moves, the stop.
    const std::vector<RecordLine> record =
        NightRecord(m_pApp->Folder() + "\\" + kRecordFileName).Read();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0].kind + ":" + record[0].cause, "on:button");
    EXPECT_EQ(record[1].kind + ":" + record[1].cause, "game:automatic");
    EXPECT_EQ(record[1].moves, CountEvents(log, "move", "accepted", "true"));
    EXPECT_GT(record[1].forecast, 0);
    EXPECT_EQ(record[2].kind + ":" + record[2].cause, "off:end of game");
    // The window is in view: its taskbar button flashes, once.
    const std::vector<std::string> tells = EventLines(m_pApp->Trace(), "tell");
    ASSERT_EQ(tells.size(), 1u) << Diagnostics();
    EXPECT_EQ(JsonField(tells[0], "how"), "flash");
    EXPECT_EQ(JsonField(tells[0], "text"), "Automatic play stopped: the last game ended. Games: 1");
    ExpectNoInputOutsideTheGame();
}

// In the tray, the same stop is told by the tray icon's notification, once.
TEST_F(AutoPlayTest, AStopWhileInTheTrayIsToldByANotification) {
    ProgramSettings settings = WatchTickSettings();
    settings.m_bAlwaysPlayAgain = false;
    settings.m_bMinimizeToTray = true;
    SetUpPlay("--start 13 --seed 22 --moves 6", settings);
    const HWND main = m_pApp->MainWindow();
    ASSERT_TRUE(m_pApp->ClickButton(kIdAutoPlay));
    PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(main); }, kStepWaitMs));
    ASSERT_EQ(CountEvents(GameLog(), "game_end"), 0) << "the game ended before the tray";
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", 2, kGamesWaitMs)) << Diagnostics();
    ASSERT_TRUE(WaitForWatchTicks(kTicksPastAStep)) << Diagnostics();

    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()),
              (std::vector<std::string>{"on:button", "off:end of game"}));
    const std::vector<std::string> tells = EventLines(m_pApp->Trace(), "tell");
    ASSERT_EQ(tells.size(), 1u) << Diagnostics();
    EXPECT_EQ(JsonField(tells[0], "how"), "notification");
    EXPECT_EQ(JsonField(tells[0], "shown"), "true");
    EXPECT_EQ(JsonField(tells[0], "text"), "Automatic play stopped: the last game ended. Games: 1");
    ExpectNoInputOutsideTheGame();
}

TEST_F(AutoPlayTest, PlayTimeOverFinishesTheGameThenStops) {
    // A limit (1 hour) plays game after game until the time is up; the test
    // makes the time be up in the middle of the first game.
    ProgramSettings settings = WatchTickSettings();
    settings.m_nPlayTime = 0;
    SetUpPlay("--start 13 --seed 23 --moves 3", settings);
    SwitchOnAndWaitForAMove();
    PostMessageA(m_pApp->MainWindow(), WM_TIMER, TIMER_PLAY_TIME, 0);
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", 2, kGamesWaitMs));
    ASSERT_TRUE(WaitForWatchTicks(kTicksPastAStep)) << Diagnostics();
    ASSERT_TRUE(WaitForGameToTakeEveryAction()) << Diagnostics();

    std::vector<std::string> trace = m_pApp->Trace();
    EXPECT_EQ(AutoPlaySwitches(trace), (std::vector<std::string>{"on:button", "off:end of game"}));
    const std::vector<std::string> over = EventLines(trace, "play time over");
    ASSERT_EQ(over.size(), 1u);
    std::vector<std::string> log = GameLog();
    // The game ran to its last move, its flow to the end-of-game screen, and no further.
    const std::vector<std::string> ends = EventLines(log, "game_end");
    ASSERT_EQ(ends.size(), 1u) << m_pSim->Log();
    EXPECT_EQ(JsonField(ends[0], "why"), "moves");
    EXPECT_EQ(JsonInt(ends[0], "moves"), 3);
    EXPECT_EQ(Sequence(log, "screen", "screen"), (std::vector<int>{13, 8, 12, 10, 9}))
        << m_pSim->Log();
    EXPECT_EQ(Sequence(log, "button", "element"), (std::vector<int>{9, 19, 2})) << m_pSim->Log();
    EXPECT_EQ(m_pApp->StatusText(kGamesPane), GamesText(1));
    ExpectNoInputOutsideTheGame();

    // Switching off restored play-again: on again, it starts the next game.
    ASSERT_TRUE(m_pApp->ClickButton(kIdAutoPlay));
    ASSERT_TRUE(WaitForGameLog(
        [](const std::vector<std::string>& lines) { return CountEvents(lines, "game_start") >= 2; },
        kStepWaitMs))
        << m_pSim->Log();
    SwitchOffWithoutInput(4);
    log = GameLog();
    EXPECT_EQ(Sequence(log, "button", "element"), (std::vector<int>{9, 19, 2, 21}))
        << m_pSim->Log();
    ExpectNoInputOutsideTheGame();
}

TEST_F(AutoPlayTest, IdleGuardStopsPlayUnlessTheButtonIsHeldOnAutoPlay) {
    SetUpPlay("--start 13 --seed 24 --moves 500", TestSettings());
    // Somewhere harmless to hold the button: not the game, not the AutoPlay button.
    TestWindowOptions options;
    options.className = "TallowinE2ePad";
    options.rect = {1500, 850, 1700, 1000};
    options.colour = RGB(0, 90, 0);
    TestWindow pad(options);
    ASSERT_NE(pad.Handle(), nullptr);
    m_pDecoy->ClearMessages();
    SwitchOnAndWaitForAMove();
    const POINT onPad = CentreOf(options.rect);

    // Held still on the AutoPlay button well past 3 s: play stays on. The
    // cursor leaves the button before the release, so the release clicks nothing.
    ASSERT_TRUE(WaitForNextAction(kStepWaitMs));
    MoveCursor(CentreOf(m_pApp->ControlRect(kIdAutoPlay)));
    PressPrimary();
    Sleep(kHoldOnButtonMs);
    MoveCursor(onPad);
    ReleasePrimary();
    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()), (std::vector<std::string>{"on:button"}));
    const int moves = AcceptedMoves();
    ASSERT_TRUE(WaitForGameLog(
        [&](const std::vector<std::string>& log) {
            return CountEvents(log, "move", "accepted", "true") > moves;
        },
        kStepWaitMs))
        << "automatic play went off";

    // Held still on the pad: off after 3 s, and nothing is played meanwhile.
    ASSERT_TRUE(WaitForNextAction(kStepWaitMs));
    const int movesAtPress = AcceptedMoves();
    const DWORD pressed = GetTickCount();
    PressPrimary();
    const bool off = m_pApp->WaitForEvents("autoplay", 2, kIdleGuardWaitMs);
    const DWORD seen = GetTickCount();
    ReleasePrimary();
    ASSERT_TRUE(off);
    EXPECT_GE(seen - pressed, kIdleGuardEarliestMs);
    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()),
              (std::vector<std::string>{"on:button", "off:idle guard"}));
    EXPECT_EQ(AcceptedMoves(), movesAtPress);
    ExpectNoInputOutsideTheGame();
}

TEST_F(AutoPlayTest, BringsTheGameBackToTheFrontAfterTheGracePeriod) {
    SetUpPlay("--start 13 --seed 25 --moves 500", TestSettings());
    // A window that takes the front, beside the game.
    TestWindowOptions options;
    options.className = "TallowinE2eOther";
    options.title = "Other";
    options.rect = {1500, 600, 1800, 800};
    options.colour = RGB(0, 0, 120);
    options.activate = true;
    TestWindow other(options);
    ASSERT_NE(other.Handle(), nullptr);
    m_pDecoy->ClearMessages();
    SwitchOnAndWaitForAMove();
    ASSERT_EQ(CountEvents(m_pApp->Trace(), "activate game"), 0);

    ASSERT_TRUE(WaitForNextAction(kStepWaitMs));
    ASSERT_TRUE(BringToFront(other.Handle()));
    const DWORD lost = GetTickCount();
    ASSERT_TRUE(m_pApp->WaitForEvents("activate game", 1, kGraceLatestMs + kStepWaitMs));
    const DWORD seen = GetTickCount();
    EXPECT_GE(seen - lost, kGraceEarliestMs);
    EXPECT_LE(seen - lost, kGraceLatestMs);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == m_hGame; }, kStepWaitMs));
    // And play goes on.
    const int moves = AcceptedMoves();
    EXPECT_TRUE(WaitForGameLog(
        [&](const std::vector<std::string>& log) {
            return CountEvents(log, "move", "accepted", "true") > moves;
        },
        kStepWaitMs));
    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()), (std::vector<std::string>{"on:button"}));
    EXPECT_TRUE(other.ButtonMessages().empty()) << other.DescribeMouseMessages();
    ExpectNoInputOutsideTheGame();
}

TEST_F(AutoPlayTest, GameWindowClosedSwitchesAutoPlayOff) {
    SetUpPlay("--start 13 --seed 26 --moves 500", TestSettings());
    SwitchOnAndWaitForAMove();
    ASSERT_TRUE(WaitForNextAction(kStepWaitMs));
    PostMessageA(m_hGame, WM_CLOSE, 0, 0);
    const DWORD closed = GetTickCount();
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", 2, kStepWaitMs));
    EXPECT_LE(GetTickCount() - closed, kNoWindowLatestMs);

    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()),
              (std::vector<std::string>{"on:button", "off:no window"}));
    EXPECT_TRUE(WaitForGameLog(
        [](const std::vector<std::string>& log) { return CountEvents(log, "exit") == 1; },
        kStepWaitMs))
        << m_pSim->Log();
    EXPECT_TRUE(m_pApp->WaitForStatus(kStatePane, "Game Not Found", kStepWaitMs));
    ExpectNoInputOutsideTheGame();
}

}  // namespace
