// Automatic play while the game's page does what pages inside a browser do:
// it scrolls, another tab shows in its window, a notice lies over part of
// it, it reloads, or it stops answering for a while. In every run a decoy
// lies under everything, and the game logs no stray click (a press on the
// notice or on another page is one) and no refused move; play goes on once
// the page is back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/page_events.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/json_lines.h"
#include "tests/win/support/desktop.h"
#include "ui/skin_dialog.h"

namespace {

using ksim::NoticePlace;
using ksim::PageEvent;

// From an event's end to the next action: the program looks again within a
// step period and acts on a screen once it has stood still.
constexpr DWORD kResumeWaitMs = 15000;
// How long the program looks at a page scrolled too far for the board to be
// read before the test scrolls it back: several step periods.
constexpr DWORD kFarScrollLookMs = 4000;
// Refused presses of the move under the notice that show the step tried it
// again and again.
constexpr int kRefusedTries = 3;

bool IsAction(const std::string& line) {
    const std::string event = JsonField(line, "event");
    return (event == "move" && JsonField(line, "accepted") == "true") || event == "button";
}

// The index of the first line at or after `from` that is the page event's
// phase, or -1.
int PageLine(const std::vector<std::string>& log, const char* kind, const char* phase,
             size_t from = 0) {
    for (size_t i = from; i < log.size(); ++i) {
        if (JsonField(log[i], "event") == "page" && JsonField(log[i], "kind") == kind &&
            JsonField(log[i], "phase") == phase) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<std::string> ActionsBetween(const std::vector<std::string>& log, size_t from,
                                        size_t to) {
    std::vector<std::string> out;
    for (size_t i = from; i < log.size() && i < to; ++i) {
        if (IsAction(log[i])) {
            out.push_back(log[i]);
        }
    }
    return out;
}

// The index of the first status line for the state pane with this text at or
// after `from`, or -1.
int StateLine(const std::vector<std::string>& trace, const char* text, size_t from = 0) {
    for (size_t i = from; i < trace.size(); ++i) {
        if (JsonField(trace[i], "event") == "status" && JsonInt(trace[i], "pane") == 0 &&
            JsonField(trace[i], "text") == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

class PageEventsTest : public E2eTest {
protected:
    // The game, Tallowin monitoring it, automatic play switched on with its
    // button, and its first action in the game.
    void SetUpPlay(const std::string& gameOptions) {
        StartDecoy();
        StartGame(gameOptions);
        StartTallowin(TestSettings());
        WaitUntilMonitoring();
        ParkCursor();
        ASSERT_TRUE(m_pApp->ClickButton(kIdAutoPlay));
        ASSERT_TRUE(WaitForGameLog(
            [](const std::vector<std::string>& log) {
                return !ActionsBetween(log, 0, log.size()).empty();
            },
            kStepWaitMs))
            << Diagnostics();
    }
    void Post(PageEvent event, int amount, int place = 0) {
        ASSERT_TRUE(PostMessageA(m_hGame, ksim::PageEventMessage(event),
                                 static_cast<WPARAM>(static_cast<INT_PTR>(amount)),
                                 static_cast<LPARAM>(place)));
    }
    // Waits for the page event's phase after line `from`; its index, or -1.
    int WaitForPage(const char* kind, const char* phase, size_t from, DWORD timeoutMs) {
        int index = -1;
        WaitForGameLog(
            [&](const std::vector<std::string>& log) {
                index = PageLine(log, kind, phase, from);
                return index >= 0;
            },
            timeoutMs);
        return index;
    }
    // Play went on: an action after line `from`.
    bool WaitForActionAfter(size_t from) {
        return WaitForGameLog(
            [&](const std::vector<std::string>& log) {
                return !ActionsBetween(log, from + 1, log.size()).empty();
            },
            kResumeWaitMs);
    }
    size_t LogSize() const { return GameLog().size(); }
    // The program's own time (its trace's "t") as of its latest line.
    long long ProgramTime() const {
        const std::vector<std::string> trace = m_pApp->Trace();
        return trace.empty() ? 0 : JsonInt(trace.back(), "t");
    }
    // The sentinel of "nothing was pressed meanwhile": automatic play kept
    // looking at the game (a "step" or "settle" line of each read) until ms
    // of the program's own time had passed since `from`.
    bool WaitForReadsUntil(long long from, DWORD ms) const {
        return m_pApp->WaitForTrace(
            [&](const std::vector<std::string>& trace) {
                for (auto line = trace.rbegin(); line != trace.rend(); ++line) {
                    const std::string event = JsonField(*line, "event");
                    if (event == "step" || event == "settle") {
                        return JsonInt(*line, "t") >= from + ms;
                    }
                }
                return false;
            },
            ms + kResumeWaitMs);
    }
};

TEST_F(PageEventsTest, PlayGoesOnWhereTheScrolledPageMovedTheGame) {
    SetUpPlay("--start 13 --seed 41 --moves 500");
    // A little: the whole board and its badge stay in view, higher up.
    Post(PageEvent::Scroll, 48);
    const int moved = WaitForPage("scroll", "end", 0, kStepWaitMs);
    ASSERT_GE(moved, 0) << Diagnostics();
    EXPECT_EQ(JsonInt(GameLog()[moved], "offset"), 48);
    ASSERT_TRUE(WaitForActionAfter(moved)) << Diagnostics();

    // Far: the top of the board goes out of view. Nothing can be read whole,
    // so nothing is pressed, until the page is scrolled back.
    Post(PageEvent::Scroll, 240);
    const int farEnd = WaitForPage("scroll", "end", moved + 1, kStepWaitMs);
    ASSERT_GE(farEnd, 0) << Diagnostics();
    ASSERT_TRUE(WaitForReadsUntil(ProgramTime(), kFarScrollLookMs)) << Diagnostics();
    ASSERT_TRUE(WaitForGameToTakeEveryAction()) << Diagnostics();
    const size_t before = LogSize();
    EXPECT_TRUE(ActionsBetween(GameLog(), farEnd + 1, before).empty()) << Diagnostics();
    Post(PageEvent::Scroll, -1000);
    const int back = WaitForPage("scroll", "end", farEnd + 1, kStepWaitMs);
    ASSERT_GE(back, 0) << Diagnostics();
    EXPECT_EQ(JsonInt(GameLog()[back], "offset"), 0);
    ASSERT_TRUE(WaitForActionAfter(back)) << Diagnostics();
    SwitchOffWithoutInput();
    ExpectNoInputOutsideTheGame();
}

TEST_F(PageEventsTest, NothingIsPressedWhileAnotherTabShowsAndPlayGoesOnAfter) {
    SetUpPlay("--start 13 --seed 42 --moves 500");
    ASSERT_TRUE(WaitForNextAction(kStepWaitMs)) << Diagnostics();
    const size_t from = LogSize();
    Post(PageEvent::OtherTab, 4000);
    const int start = WaitForPage("tab", "start", from, kStepWaitMs);
    const int end = WaitForPage("tab", "end", from, kStepWaitMs);
    ASSERT_GE(start, 0) << Diagnostics();
    ASSERT_GE(end, 0) << Diagnostics();
    // An action may have been under way as the tab came: none begins after.
    for (const std::string& line : ActionsBetween(GameLog(), start + 1, end)) {
        EXPECT_LT(JsonInt(line, "down", 0), JsonInt(GameLog()[start], "t")) << line;
    }
    ASSERT_TRUE(WaitForActionAfter(end)) << Diagnostics();
    SwitchOffWithoutInput();
    ExpectNoInputOutsideTheGame();
}

TEST_F(PageEventsTest, AButtonPartlyUnderANoticeIsClickedOnlyBesideIt) {
    // The screen after a game with a notice over its bottom-left corner,
    // over the left of its "Collect" button, longer than the test lasts.
    SetUpPlay("--start 10 --seed 43 --moves 2 --page-events notice@0:60000:1");
    const std::vector<std::string> log = GameLog();
    ASSERT_EQ(PageLine(log, "notice", "end"), -1) << "the notice still shows";
    const std::vector<std::string> actions = ActionsBetween(log, 0, log.size());
    EXPECT_EQ(JsonField(actions[0], "event"), "button") << actions[0];
    EXPECT_EQ(JsonInt(actions[0], "screen"), 10) << actions[0];
    SwitchOffWithoutInput();
    ExpectNoInputOutsideTheGame();
}

TEST_F(PageEventsTest, ACrystalUnderANoticeIsNotPressedAndPlayGoesOnOnceItIsGone) {
    // A notice over the board's lower left from the start. The crystals it
    // covers whole read as none; the one in the middle column's fourth row
    // keeps its right half in view and is read, its centre under the notice.
    // This game's eighth move starts there.
    SetUpPlay("--start 13 --seed 6 --moves 500 --page-events notice@0:60000:2");
    ASSERT_TRUE(WaitForGameLog(
        [](const std::vector<std::string>& log) {
            return CountEvents(log, "move", "accepted", "true") >= 7;
        },
        4 * kResumeWaitMs))
        << Diagnostics();
    // The step tried the eighth move several times, each refused.
    ASSERT_TRUE(m_pApp->WaitForEvents("fence", kRefusedTries, 4 * kResumeWaitMs))
        << "the press was not refused: " << Diagnostics();
    ASSERT_TRUE(WaitForGameToTakeEveryAction()) << Diagnostics();
    EXPECT_EQ(AcceptedMoves(), 7) << Diagnostics();
    const size_t from = LogSize();
    Post(PageEvent::Notice, 1, static_cast<int>(NoticePlace::Board));
    const int end = WaitForPage("notice", "end", from, kStepWaitMs);
    ASSERT_GE(end, 0) << Diagnostics();
    ASSERT_TRUE(WaitForActionAfter(end)) << Diagnostics();
    SwitchOffWithoutInput();
    ExpectNoInputOutsideTheGame();
}

TEST_F(PageEventsTest, AReloadedPageIsPlayedFromItsFirstScreen) {
    SetUpPlay("--start 1 --seed 44 --moves 500");
    // Through the welcome and lobby screens to the board.
    ASSERT_TRUE(WaitForGameLog(
        [](const std::vector<std::string>& log) {
            return CountEvents(log, "move", "accepted", "true") >= 1;
        },
        kResumeWaitMs))
        << Diagnostics();
    ASSERT_TRUE(WaitForNextAction(kStepWaitMs)) << Diagnostics();
    const size_t from = LogSize();
    Post(PageEvent::Reload, 1500);
    const int end = WaitForPage("reload", "end", from, kStepWaitMs);
    ASSERT_GE(end, 0) << Diagnostics();
    ASSERT_TRUE(WaitForGameLog(
        [&](const std::vector<std::string>& log) {
            return CountEvents(std::vector<std::string>(log.begin() + end, log.end()), "move",
                               "accepted", "true") >= 1;
        },
        2 * kResumeWaitMs))
        << Diagnostics();
    // The first screen again, played through by its button.
    const std::vector<std::string> log = GameLog();
    const std::vector<std::string> after = ActionsBetween(log, end + 1, log.size());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(JsonField(after[0], "event"), "button") << after[0];
    EXPECT_EQ(JsonInt(after[0], "screen"), 1) << after[0];
    SwitchOffWithoutInput();
    ExpectNoInputOutsideTheGame();
}

TEST_F(PageEventsTest, AGameThatStopsAnsweringGetsNoSecondCopyOfAnAction) {
    SetUpPlay("--start 13 --seed 45 --moves 500");
    // The page hangs as the next press reaches it, for twice the time the
    // program gives an action to be answered: the press and the rest of its
    // drag wait in the game's queue meanwhile.
    const size_t from = LogSize();
    Post(PageEvent::Freeze, 5000, 1);
    const int end = WaitForPage("freeze", "end", from, kStepWaitMs);
    ASSERT_GE(end, 0) << Diagnostics();
    ASSERT_TRUE(WaitForActionAfter(end)) << Diagnostics();
    // Another action after the first: a second copy of the queued one would
    // have come before it.
    ASSERT_TRUE(WaitForActionAfter(LogSize() - 1)) << Diagnostics();
    ASSERT_TRUE(WaitForGameToTakeEveryAction()) << Diagnostics();
    const std::vector<std::string> log = GameLog();
    int queued = 0;
    for (size_t i = from; i < log.size(); ++i) {
        queued += JsonField(log[i], "queued") == "true" ? 1 : 0;
    }
    EXPECT_EQ(queued, 1) << Diagnostics();
    // The program saw that the game did not answer, and waited for it.
    EXPECT_GE(CountEvents(m_pApp->Trace(), "settle", "wait", "game not answering"), 1);
    SwitchOffWithoutInput();
    ExpectNoInputOutsideTheGame();
}

// A page that stops answering for 25 s: the status line says why soon after
// the program last acted, and "Playing..." comes back with the next action.
// The frozen page holds at most the one action it froze on.
TEST_F(PageEventsTest, TheStatusLineSaysPlayWaitsForAFrozenPage) {
    SetUpPlay("--start 13 --seed 45 --moves 500");
    const size_t from = LogSize();
    Post(PageEvent::Freeze, 25000, 1);
    const int start = WaitForPage("freeze", "start", from, kStepWaitMs);
    ASSERT_GE(start, 0) << Diagnostics();
    const DWORD frozeAt = GetTickCount();
    ASSERT_TRUE(m_pApp->WaitForTrace(
        [](const std::vector<std::string>& trace) {
            return StateLine(trace, "Waiting: no answer") >= 0;
        },
        20000))
        << Diagnostics();
    EXPECT_LE(GetTickCount() - frozeAt, 12000u) << Diagnostics();
    // For a person to look at (with TALLOWIN_SCREENS set): the text in its pane.
    RECT main = {};
    GetWindowRect(m_pApp->MainWindow(), &main);
    SaveScreenshot(CaptureScreen(main), "waiting-status");
    const int end = WaitForPage("freeze", "end", from, 30000);
    ASSERT_GE(end, 0) << Diagnostics();
    ASSERT_TRUE(WaitForActionAfter(end)) << Diagnostics();
    ASSERT_TRUE(m_pApp->WaitForTrace(
        [](const std::vector<std::string>& trace) {
            const int waiting = StateLine(trace, "Waiting: no answer");
            return waiting >= 0 && StateLine(trace, "Playing...", waiting + 1) >= 0;
        },
        kStepWaitMs))
        << Diagnostics();
    ASSERT_TRUE(WaitForGameToTakeEveryAction()) << Diagnostics();
    const std::vector<std::string> log = GameLog();
    int queued = 0;
    for (size_t i = from; i < log.size(); ++i) {
        queued += JsonField(log[i], "queued") == "true" ? 1 : 0;
    }
    EXPECT_LE(queued, 1) << Diagnostics();
    SwitchOffWithoutInput();
    ExpectNoInputOutsideTheGame();
}

// A notice over the board for 30 s: play goes on around it, and whenever it
// has waited 12 s the status line says why.
TEST_F(PageEventsTest, UnderANoticeOverTheBoardPlayGoesOnOrTheStatusSaysWhy) {
    SetUpPlay("--start 13 --seed 6 --moves 500");
    const size_t from = LogSize();
    Post(PageEvent::Notice, 30000, static_cast<int>(NoticePlace::Board));
    const int start = WaitForPage("notice", "start", from, kStepWaitMs);
    ASSERT_GE(start, 0) << Diagnostics();
    DWORD lastAction = GetTickCount();
    size_t actions = ActionsBetween(GameLog(), start, LogSize()).size();
    size_t traceSeen = m_pApp->Trace().size();
    bool waitingShown = false;
    int end = -1;
    while (end < 0) {
        Sleep(200);
        const std::vector<std::string> log = GameLog();
        const std::vector<std::string> trace = m_pApp->Trace();
        end = PageLine(log, "notice", "end", start);
        const size_t now = ActionsBetween(log, start, log.size()).size();
        if (now != actions) {
            actions = now;
            lastAction = GetTickCount();
            traceSeen = trace.size();
            waitingShown = false;
        }
        for (size_t i = traceSeen; i < trace.size(); ++i) {
            waitingShown = waitingShown || (JsonField(trace[i], "event") == "status" &&
                                            JsonInt(trace[i], "pane") == 0 &&
                                            JsonField(trace[i], "text").rfind("Waiting: ", 0) == 0);
        }
        traceSeen = trace.size();
        const int waited = static_cast<int>(GetTickCount() - lastAction);
        ASSERT_TRUE(waitingShown || waited <= 12000) << Diagnostics();
        ASSERT_LT(GetTickCount() - lastAction, 45000u) << Diagnostics();
    }
    ASSERT_TRUE(WaitForActionAfter(end)) << Diagnostics();
    SwitchOffWithoutInput();
    ExpectNoInputOutsideTheGame();
}

}  // namespace
