// The play controller against a scripted game and the real engine, whose
// search threads the tests start by hand so that every interleaving is fixed.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "app/play_controller.h"
#include "app/status_text.h"
#include "app/timers.h"
#include "engine/engine.h"
#include "state/board_text.h"
#include "state/program_settings.h"
#include "tests/unit/app/fake_host.h"
#include "tests/unit/test_boards.h"

namespace {

// A board with a best move (12 -> 10 scores; the suggested move is 10 -> 0).
const char* const kBoard =
    "G1 G0 G0 G0 G0  G1 G0 G0 G0 G0  G0 G0 G1 G0 G0  G1 G0 G0 G0 G0  G1 G0 G0 G0 G0";

const MoveCodes kDrag{kCodeDragMove};

// The timer after an action at speeds 1 and 4 (the default): the answer is
// read from the step period (301, 1204 ms) less the confirmation interval on.
constexpr unsigned kAfterActionSpeed1Ms = 201;
constexpr unsigned kAfterActionSpeed4Ms = 1104;

class PlayControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlaceBoard(kBoard);
        m_controller.Start();
    }
    void TearDown() override { FinishSearch(); }

    void PlaceBoard(const char* text) {
        m_host.board = ToCellList(BoardFrom(text));
        for (int i = 0; i < kCellCount; ++i) {
            m_host.board[i].posX = 100 + 93 * ColOf(i);
            m_host.board[i].posY = 200 + 93 * RowOf(i);
        }
    }
    // Runs the pending search to its end on a thread of its own.
    void FinishSearch() {
        if (m_pPending != nullptr) {
            std::thread worker(SearchThreadProc, m_pPending);
            worker.join();
            m_pPending = nullptr;
        }
    }
    void Fire(int id, std::uint32_t afterMs = 0) {
        m_host.tick += afterMs;
        ASSERT_TRUE(m_controller.OnTimer(id)) << id;
    }
    // The first steps after automatic play went on: the first reads a screen
    // it has not seen, and the next ones read it again soon until it has read
    // the same for the confirmation interval; that one acts.
    void FirstSteps() {
        Fire(TIMER_AUTO_PLAY, 500);
        ReadUntilConfirmed();
    }
    // Reads the screen the last step read for the first time until it has
    // read the same for the confirmation interval: the last read may act.
    void ReadUntilConfirmed() {
        const size_t played = m_host.played.size();
        for (std::uint32_t same = 0; same < kSettleConfirmMs; same += kSettleReadMs) {
            EXPECT_EQ(m_host.played.size(), played);
            EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), kSettleReadMs);
            Fire(TIMER_AUTO_PLAY, kSettleReadMs);
        }
    }

    FakeHost m_host;
    ProgramSettings m_settings;
    // The search threads start when the test says so.
    Engine* m_pPending = nullptr;
    Engine m_engine{m_settings, [this](Engine* engine) {
                        m_pPending = engine;
                        return true;
                    }};
    Trace m_trace;  // off
    PlayController m_controller{m_host, m_engine, m_settings, m_trace};
};

TEST_F(PlayControllerTest, StartArmsTheWatchLoopAndTheElapsedDelay) {
    EXPECT_EQ(m_host.Period(TIMER_WATCH_GAME), 500u);
    EXPECT_EQ(m_host.Period(TIMER_ELAPSED_START), 60000u);
    EXPECT_TRUE(m_controller.IsStepReady());
    EXPECT_FALSE(m_controller.OnTimer(TIMER_HIDE_TO_TRAY));  // the window's own
}

TEST_F(PlayControllerTest, WatchLoopStates) {
    struct Case {
        const char* name;
        bool bugReport, areaKnown, findArea, hasWindow, zoomPending;
        const char* pane0;  // nullptr: unchanged
    };
    const Case cases[] = {
        {"paused", true, false, false, false, false, nullptr},
        {"no game", false, false, false, false, false, "Game Not Found"},
        {"searching", false, false, false, true, false, "Searching for game area"},
        {"zoom reset pending", false, false, false, true, true, "searching for game area"},
        {"found now", false, false, true, true, false, "Monitoring game..."},
        {"known", false, true, false, true, false, "Monitoring game..."},
    };
    for (const Case& c : cases) {
        m_host.panes.clear();
        m_host.bugReportOpen = c.bugReport;
        m_host.areaKnown = c.areaKnown;
        m_host.findArea = c.findArea;
        m_host.hasWindow = c.hasWindow;
        m_host.zoomPending = c.zoomPending;
        m_settings.m_bAlwaysHint = false;
        Fire(TIMER_WATCH_GAME);
        if (c.pane0 == nullptr) {
            EXPECT_EQ(m_host.panes.count(kPaneState), 0u) << c.name;
        } else {
            EXPECT_EQ(m_host.panes[kPaneState], c.pane0) << c.name;
        }
        EXPECT_EQ(m_host.Period(TIMER_WATCH_GAME), 500u) << c.name;
    }
}

TEST_F(PlayControllerTest, AlwaysHintShowsTheMoveAtTheFirstTickAfterTheSearch) {
    Fire(TIMER_WATCH_GAME);
    ASSERT_NE(m_pPending, nullptr);
    EXPECT_EQ(m_host.displayedMoves.back(), MoveCodes{});
    EXPECT_EQ(m_host.panes[kPaneState], "Thinking...");
    FinishSearch();
    Fire(TIMER_WATCH_GAME, 500);
    EXPECT_EQ(m_host.displayedMoves.back(), kDrag);
    EXPECT_EQ(m_host.panes[kPaneState], "Monitoring game...");

    // Without "Always hint" the display gets the board but no move.
    m_settings.m_bAlwaysHint = false;
    const size_t moves = m_host.displayedMoves.size();
    Fire(TIMER_WATCH_GAME, 500);
    EXPECT_EQ(m_host.displayedMoves.size(), moves);
    EXPECT_EQ(m_host.displayedTexts.size(), 3u);
}

TEST_F(PlayControllerTest, AWatchTickDuringAutomaticPlayReadsAndSearchesNothing) {
    // "Always hint" on: off automatic play, each tick reads and searches.
    m_controller.OnAutoPlay();
    const int reads = m_host.reads;
    Fire(TIMER_WATCH_GAME, 500);
    EXPECT_EQ(m_host.reads, reads);
    EXPECT_EQ(m_pPending, nullptr);  // no search started
    EXPECT_TRUE(m_host.displayedTexts.empty());
    EXPECT_TRUE(m_host.displayedMoves.empty());
    EXPECT_EQ(m_host.panes[kPaneState], "Playing...");

    // While a step's search runs the tick says so, and still reads nothing.
    FirstSteps();
    ASSERT_NE(m_pPending, nullptr);
    const int stepReads = m_host.reads;
    Fire(TIMER_WATCH_GAME, 500);
    EXPECT_EQ(m_host.reads, stepReads);
    EXPECT_EQ(m_host.panes[kPaneState], "Thinking...");
    FinishSearch();
    Fire(TIMER_PLAY_RESULT, 20);
    Fire(TIMER_WATCH_GAME, 500);
    EXPECT_EQ(m_host.panes[kPaneState], "Playing...");
    EXPECT_EQ(m_host.played, std::vector<MoveCodes>{kDrag});
}

TEST_F(PlayControllerTest, PlayMovesIsToldWhetherToPlayAgainAndWhetherItIsAPlayHint) {
    m_settings.m_bAlwaysHint = false;
    m_settings.m_nPlayTime = 0;  // a limit: play-again on until it runs out
    struct Case {
        const char* name;
        bool playHint;
        bool timeOver;  // the limit ran out before the move
        bool search;    // the move comes from a search (the stored move), else at once
        bool playsAgain;
    };
    const Case cases[] = {
        {"auto play, at once", false, false, false, true},
        {"auto play, searched", false, false, true, true},
        {"time over, at once", false, true, false, false},
        {"time over, searched", false, true, true, false},
        {"play hint, at once", true, false, false, true},
        {"play hint, searched", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.playStates.clear();
        m_host.boardText = c.search ? std::string(30, '.') : TextWith({1});
        if (c.search) {
            m_engine.SearchAgain();  // the same board as the case before
        }
        if (c.playHint) {
            m_controller.OnPlayHint();
        } else {
            m_controller.OnAutoPlay();
        }
        if (c.timeOver) {
            Fire(TIMER_PLAY_TIME);
        }
        FirstSteps();
        ASSERT_EQ(m_host.Armed(TIMER_PLAY_RESULT), c.search);
        if (c.search) {
            FinishSearch();
            Fire(TIMER_PLAY_RESULT, 20);
        }
        ASSERT_EQ(m_host.playStates.size(), 1u);
        const PlayState& play = m_host.playStates[0];
        EXPECT_TRUE(play.autoPlay);
        EXPECT_EQ(play.alwaysPlayAgain, c.playsAgain);
        EXPECT_EQ(play.playHintMode, c.playHint);
        if (m_controller.IsAutoPlay()) {
            m_controller.OnAutoPlay();
        }
    }
}

TEST_F(PlayControllerTest, ShowHintWhileTheEngineIsBusyPollsUntilTheSearchEnds) {
    m_settings.m_bAlwaysHint = false;
    m_controller.OnShowHint();
    EXPECT_TRUE(m_host.displayedMoves.empty());
    EXPECT_EQ(m_host.Period(TIMER_HINT_RESULT), 20u);
    Fire(TIMER_HINT_RESULT, 20);  // still searching: the poll stays armed
    EXPECT_TRUE(m_host.Armed(TIMER_HINT_RESULT));
    EXPECT_TRUE(m_host.displayedMoves.empty());
    FinishSearch();
    Fire(TIMER_HINT_RESULT, 20);
    EXPECT_FALSE(m_host.Armed(TIMER_HINT_RESULT));
    EXPECT_EQ(m_host.displayedMoves.back(), kDrag);

    // An element to click is shown at once.
    m_host.boardText = TextWith({1});
    m_controller.OnShowHint();
    EXPECT_EQ(m_host.displayedMoves.back(), MoveCodes{1});
    EXPECT_FALSE(m_host.Armed(TIMER_HINT_RESULT));
}

TEST_F(PlayControllerTest, PlayButtonsRefuseWithoutAreaDuringPlayOrAStep) {
    m_settings.m_bAlwaysHint = false;
    m_host.areaKnown = false;
    m_host.findArea = false;
    m_controller.OnShowHint();
    m_controller.OnPlayHint();
    m_controller.OnAutoPlay();
    EXPECT_EQ(m_host.reads, 0);
    EXPECT_FALSE(m_controller.IsAutoPlay());
    EXPECT_TRUE(m_host.timers.size() == 2u);  // only what Start armed
    EXPECT_TRUE(m_host.autoPlayStates.empty());

    // A step whose search outlives automatic play keeps both buttons refusing.
    m_host.areaKnown = m_host.findArea = true;
    m_controller.OnAutoPlay();
    FirstSteps();
    ASSERT_FALSE(m_controller.IsStepReady());
    m_controller.OnAutoPlay();  // off during the search
    const int reads = m_host.reads;
    m_controller.OnShowHint();
    m_controller.OnPlayHint();
    EXPECT_EQ(m_host.reads, reads);
    EXPECT_FALSE(m_controller.IsAutoPlay());
    FinishSearch();
    Fire(TIMER_PLAY_RESULT, 20);  // reads, plays nothing, the step ends
    EXPECT_TRUE(m_host.played.empty());
    EXPECT_TRUE(m_controller.IsStepReady());
    EXPECT_FALSE(m_host.Armed(TIMER_AUTO_PLAY));
}

TEST_F(PlayControllerTest, AutoPlaySwitchesOnAndOffWithItsTimers) {
    m_host.foreground = false;
    m_settings.m_nPlayTime = 2;  // a limit: loading the file forces play-again on
    m_controller.OnAutoPlay();
    EXPECT_TRUE(m_controller.IsAutoPlay());
    EXPECT_EQ(m_host.cursor, (PixelPoint{500, 475}));
    EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), 500u);
    EXPECT_EQ(m_host.Period(TIMER_PLAY_TIME), 14400000u);
    EXPECT_EQ(m_host.Period(TIMER_ELAPSED), 1000u);
    EXPECT_EQ(m_host.Period(TIMER_KEEP_FOREGROUND), 500u);
    EXPECT_EQ(m_host.activations, 1);
    EXPECT_TRUE(m_controller.PlaysAgain());  // a limit plays game after game
    EXPECT_EQ(m_host.autoPlayStates, std::vector<bool>{true});

    Fire(TIMER_PLAY_TIME);  // the limit runs out
    EXPECT_FALSE(m_controller.PlaysAgain());
    EXPECT_TRUE(m_settings.m_bAlwaysPlayAgain);  // run-time only: the saved setting stays
    m_controller.OnAutoPlay();
    EXPECT_FALSE(m_controller.IsAutoPlay());
    for (int id : {TIMER_AUTO_PLAY, TIMER_PLAY_TIME, TIMER_ELAPSED, TIMER_KEEP_FOREGROUND}) {
        EXPECT_FALSE(m_host.Armed(id)) << id;
    }
    EXPECT_TRUE(m_controller.PlaysAgain());            // switching off restores it
    EXPECT_EQ(m_host.cursor, (PixelPoint{500, 475}));  // only switching on moves it
}

TEST_F(PlayControllerTest, PlayTimeLimitByListIndex) {
    struct Case {
        int index;
        bool armed;
        unsigned ms;
    };
    const Case cases[] = {{0, true, 3600000u}, {1, true, 7200000u}, {5, true, 86400000u},
                          {6, false, 0},       {7, true, 1234u},    {-1, true, 1234u}};
    for (const Case& c : cases) {
        m_host.timers[TIMER_PLAY_TIME] = 1234u;  // a limit already running
        m_settings.m_nPlayTime = c.index;
        m_controller.StartPlayTimeLimit();
        EXPECT_EQ(m_host.Armed(TIMER_PLAY_TIME), c.armed) << c.index;
        EXPECT_EQ(m_host.Period(TIMER_PLAY_TIME), c.ms) << c.index;
    }
}

TEST_F(PlayControllerTest, StepPeriodFollowsThePlaySpeed) {
    m_settings.m_bAlwaysHint = false;
    m_host.boardText = TextWith({1});  // an element: the engine answers at once
    // After an action the next read comes at the step period (speed x 301 ms)
    // less the confirmation interval.
    const struct {
        int speed;
        unsigned afterActionMs;
    } cases[] = {{1, kAfterActionSpeed1Ms}, {4, kAfterActionSpeed4Ms}, {10, 2910}};
    for (const auto& c : cases) {
        m_settings.m_nPlaySpeed = c.speed;
        m_controller.OnAutoPlay();
        EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), 500u);
        FirstSteps();
        EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), c.afterActionMs) << c.speed;
        EXPECT_EQ(m_host.played.back(), MoveCodes{1});
        m_controller.OnAutoPlay();
    }
}

TEST_F(PlayControllerTest, AStepWaitsForTheSearchAndPlaysTheStoredMove) {
    m_settings.m_bAlwaysHint = false;
    m_controller.OnAutoPlay();
    FirstSteps();
    EXPECT_FALSE(m_controller.IsStepReady());
    EXPECT_EQ(m_host.Period(TIMER_PLAY_RESULT), 20u);
    EXPECT_TRUE(m_host.played.empty());

    // A tick during the search runs only the guards.
    const int reads = m_host.reads;
    Fire(TIMER_AUTO_PLAY, 1204);
    EXPECT_EQ(m_host.reads, reads);
    Fire(TIMER_PLAY_RESULT, 20);
    EXPECT_TRUE(m_host.Armed(TIMER_PLAY_RESULT));

    FinishSearch();
    Fire(TIMER_PLAY_RESULT, 20);
    EXPECT_FALSE(m_host.Armed(TIMER_PLAY_RESULT));
    ASSERT_EQ(m_host.played.size(), 1u);
    EXPECT_EQ(m_host.played[0], kDrag);
    EXPECT_TRUE(m_controller.IsStepReady());
    EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), kAfterActionSpeed4Ms);
}

TEST_F(PlayControllerTest, AMoveOnACellReadAsNoCrystalIsPassedOverForAPlayableOne) {
    // The best move, 10 -> 0, starts on a cell read as none (a notice lies
    // over it) and is still the best without it: the driver would press
    // nothing there, step after step. The first step that acts plays a move
    // on two crystals instead.
    m_host.board[10].color = kColorNone;
    m_settings.m_bAlwaysHint = false;
    m_controller.OnAutoPlay();
    Fire(TIMER_AUTO_PLAY, 500);
    // A board with a gap is confirmed over the longer interval of a refill.
    for (std::uint32_t same = 0; same < kSettleConfirmGapsMs && m_pPending == nullptr;
         same += kSettleReadMs) {
        EXPECT_TRUE(m_host.played.empty());
        Fire(TIMER_AUTO_PLAY, kSettleReadMs);
    }
    ASSERT_NE(m_pPending, nullptr);
    FinishSearch();
    Fire(TIMER_PLAY_RESULT, 20);
    ASSERT_EQ(m_host.played, std::vector<MoveCodes>{kDrag});
    for (int point = 0; point < 2; ++point) {
        const MovePoint p = m_engine.Points().Get(point);
        const int cell = CellIndex((p.y - 200) / 93, (p.x - 100) / 93);
        EXPECT_TRUE(m_host.board[cell].HasCrystal()) << "point " << point << " on cell " << cell;
    }
}

TEST_F(PlayControllerTest, AMoveIsNotPlayedOnAScreenThatChangedDuringTheSearch) {
    m_settings.m_bAlwaysHint = false;
    m_controller.OnAutoPlay();
    FirstSteps();
    ASSERT_TRUE(m_host.Armed(TIMER_PLAY_RESULT));
    // The game ends while the engine thinks: its first end screen shows.
    m_host.boardText[9] = 'X';
    FinishSearch();
    Fire(TIMER_PLAY_RESULT, 20);
    EXPECT_TRUE(m_host.played.empty());
    EXPECT_TRUE(m_controller.IsStepReady());
    EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), 1204u);
    // The next steps answer the screen that shows, once it has settled.
    Fire(TIMER_AUTO_PLAY, 1204);
    ReadUntilConfirmed();
    EXPECT_EQ(m_host.played, std::vector<MoveCodes>{MoveCodes{9}});
}

TEST_F(PlayControllerTest, AStepActsOnlyOnAScreenThatHasSettledAndAnswered) {
    m_settings.m_bAlwaysHint = false;
    m_settings.m_nPlaySpeed = 1;
    m_host.boardText = TextWith({1});
    m_controller.OnAutoPlay();
    FirstSteps();
    ASSERT_EQ(m_host.played, std::vector<MoveCodes>{MoveCodes{1}});
    EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), kAfterActionSpeed1Ms);

    // The game has not shown the next screen yet: the button is not clicked
    // again until the game had time to answer the click.
    Fire(TIMER_AUTO_PLAY, kAfterActionSpeed1Ms);
    std::uint32_t sinceClick = kAfterActionSpeed1Ms;
    while (m_host.played.size() == 1u && sinceClick < 2 * kActionAnswerMs) {
        EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), kSettleReadMs);
        Fire(TIMER_AUTO_PLAY, kSettleReadMs);
        sinceClick += kSettleReadMs;
    }
    EXPECT_GE(sinceClick, kActionAnswerMs);
    EXPECT_LT(sinceClick, kActionAnswerMs + kSettleReadMs);
    EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), kAfterActionSpeed1Ms);
    ASSERT_EQ(m_host.played.size(), 2u);

    // A screen that changes at every read (a board still falling) is not
    // acted on, nor one read the same for less than the confirmation interval.
    for (int frame : {2, 3, 4, 5}) {
        m_host.boardText = TextWith({frame});
        Fire(TIMER_AUTO_PLAY, m_host.Period(TIMER_AUTO_PLAY));
    }
    Fire(TIMER_AUTO_PLAY, kSettleReadMs);
    m_host.boardText = TextWith({6});
    Fire(TIMER_AUTO_PLAY, kSettleReadMs);
    EXPECT_EQ(m_host.played.size(), 2u);
    ReadUntilConfirmed();  // it has read the same long enough: acted on
    EXPECT_EQ(m_host.played.back(), MoveCodes{6});
}

TEST_F(PlayControllerTest, AScreenThatNeverSettlesIsWatchedAtTheStepPeriodUntilItDoes) {
    m_settings.m_bAlwaysHint = false;
    m_settings.m_nPlaySpeed = 4;
    m_controller.OnAutoPlay();
    Fire(TIMER_AUTO_PLAY, 500);
    // Something over the game changes the picture at every read.
    std::uint32_t waited = 0;
    for (int frame = 0; waited < kSettleStallMs; ++frame) {
        ASSERT_EQ(m_host.Period(TIMER_AUTO_PLAY), kSettleReadMs) << waited;
        m_host.boardText = TextWith({1 + frame % 5});
        Fire(TIMER_AUTO_PLAY, kSettleReadMs);
        waited += kSettleReadMs;
    }
    // Past the bound: still waiting, nothing pressed, but read only at the step period.
    EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), 1204u);
    EXPECT_TRUE(m_controller.IsAutoPlay());
    EXPECT_TRUE(m_host.played.empty());
    m_host.boardText = TextWith({2});
    Fire(TIMER_AUTO_PLAY, 1204);
    EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), 1204u);
    // It stands still: acted on at the next read, and the quick reads are back.
    Fire(TIMER_AUTO_PLAY, 1204);
    EXPECT_EQ(m_host.played, std::vector<MoveCodes>{MoveCodes{2}});
    m_host.boardText = TextWith({3});
    Fire(TIMER_AUTO_PLAY, 1204);
    EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), kSettleReadMs);
}

TEST_F(PlayControllerTest, AMoveWaitsForTheBoardToStandStill) {
    m_settings.m_bAlwaysHint = false;
    m_settings.m_nPlaySpeed = 1;
    m_host.boardScreen = true;
    m_controller.OnAutoPlay();
    // While the board moves every read sees it changed and reads no crystals:
    // no screen to act on, however long that lasts.
    m_host.board.clear();
    Fire(TIMER_AUTO_PLAY, 500);
    for (std::uint32_t same = 0; same <= 2 * kSettleConfirmMs; same += kSettleReadMs) {
        EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), kSettleReadMs) << same;
        Fire(TIMER_AUTO_PLAY, kSettleReadMs);
        EXPECT_EQ(m_pPending, nullptr) << same;
    }
    // The board screen's text stays the same while its crystals fall.
    const char* falling[] = {
        "G1 G0 G0 G0 G0  G1 G0 G0 G0 G0  G0 G0 G1 G0 G0  G0 G0 G0 G0 G0  G1 G0 G0 G0 G0",
        "G1 G0 G0 G0 G0  G0 G0 G0 G0 G0  G1 G0 G1 G0 G0  G1 G0 G0 G0 G0  G1 G0 G0 G0 G0"};
    for (const char* frame : falling) {
        PlaceBoard(frame);
        Fire(TIMER_AUTO_PLAY, kSettleReadMs);
        EXPECT_EQ(m_pPending, nullptr);  // no search on a board in motion
    }
    PlaceBoard(kBoard);
    Fire(TIMER_AUTO_PLAY, kSettleReadMs);
    // The same crystals in other places: the game window moved.
    for (crystals& cell : m_host.board) {
        cell.posX += 40;
    }
    Fire(TIMER_AUTO_PLAY, kSettleReadMs);
    EXPECT_EQ(m_pPending, nullptr);
    ReadUntilConfirmed();  // read the same long enough: the search starts
    ASSERT_NE(m_pPending, nullptr);
    FinishSearch();
    Fire(TIMER_PLAY_RESULT, 20);
    EXPECT_EQ(m_host.played, std::vector<MoveCodes>{kDrag});

    // The game has not begun the move yet: the same board is not played again
    // until it had time to answer.
    Fire(TIMER_AUTO_PLAY, kAfterActionSpeed1Ms);
    for (std::uint32_t since = kAfterActionSpeed1Ms + kSettleReadMs; since < kActionAnswerMs;
         since += kSettleReadMs) {
        Fire(TIMER_AUTO_PLAY, kSettleReadMs);
    }
    EXPECT_EQ(m_host.played.size(), 1u);
    // Its answer: another board, with a cell that reads as no crystal (gone,
    // its replacement not yet fallen in). It is searched only once it has
    // read the same for the longer confirmation of a board with gaps.
    PlaceBoard(falling[1]);
    m_host.board[3].color = kColorNone;
    Fire(TIMER_AUTO_PLAY, kSettleReadMs);
    for (std::uint32_t same = kSettleReadMs; same < kSettleConfirmGapsMs; same += kSettleReadMs) {
        Fire(TIMER_AUTO_PLAY, kSettleReadMs);
        EXPECT_EQ(m_pPending, nullptr) << same;
    }
    Fire(TIMER_AUTO_PLAY, kSettleReadMs);
    EXPECT_NE(m_pPending, nullptr);
}

TEST_F(PlayControllerTest, ASearchStartedByTheWatchLoopIsPlayedByTheFirstStep) {
    Fire(TIMER_WATCH_GAME);  // "Always hint" starts a search
    ASSERT_NE(m_pPending, nullptr);
    m_controller.OnAutoPlay();
    FirstSteps();  // the engine is busy: poll
    EXPECT_TRUE(m_host.Armed(TIMER_PLAY_RESULT));
    FinishSearch();
    Fire(TIMER_PLAY_RESULT, 20);
    EXPECT_EQ(m_host.played, std::vector<MoveCodes>{kDrag});
}

TEST_F(PlayControllerTest, EndOfGameStopsUnlessPlayAgainIsAllowed) {
    m_settings.m_bAlwaysHint = false;
    m_host.boardText = TextWith({21});
    m_controller.OnAutoPlay();
    FirstSteps();
    EXPECT_TRUE(m_controller.IsAutoPlay());
    EXPECT_EQ(m_host.played.back(), MoveCodes{21});
    EXPECT_EQ(m_controller.GamesPlayed(), 1);
    EXPECT_EQ(m_host.panes[kPaneGames], "Games: 1");

    EXPECT_TRUE(m_host.told.empty());
    m_settings.m_bAlwaysPlayAgain = false;
    Fire(TIMER_AUTO_PLAY, 1204);
    EXPECT_FALSE(m_controller.IsAutoPlay());
    // A player who may be away is told, once.
    EXPECT_EQ(m_host.told,
              std::vector<std::string>{"Automatic play stopped: the last game ended. Games: 1"});
    EXPECT_EQ(m_host.played.size(), 1u);  // the engine was not asked
    EXPECT_EQ(m_controller.GamesPlayed(), 1);         // the same end screen counts once
}

TEST_F(PlayControllerTest, PlayTimeOverFinishesTheGameThenStops) {
    m_settings.m_bAlwaysHint = false;
    m_settings.m_nPlayTime = 0;
    m_host.boardText = TextWith({1});
    m_controller.OnAutoPlay();
    FirstSteps();
    Fire(TIMER_PLAY_TIME);  // the hour is up
    EXPECT_FALSE(m_controller.PlaysAgain());
    EXPECT_FALSE(m_host.Armed(TIMER_PLAY_TIME));
    Fire(TIMER_AUTO_PLAY, 1204);  // the game goes on
    EXPECT_TRUE(m_controller.IsAutoPlay());
    m_host.boardText = TextWith({21});
    Fire(TIMER_AUTO_PLAY, 1204);
    EXPECT_FALSE(m_controller.IsAutoPlay());
    EXPECT_EQ(m_host.told, std::vector<std::string>{
                               "Automatic play stopped: the play time is over. Games: 1"});
    EXPECT_TRUE(m_controller.PlaysAgain());  // the limit's next start plays again
}

TEST_F(PlayControllerTest, PlayHintPlaysOneMoveWithoutMovingTheCursor) {
    m_settings.m_bAlwaysHint = false;
    m_controller.OnPlayHint();
    EXPECT_TRUE(m_controller.IsAutoPlay());
    EXPECT_TRUE(m_controller.IsPlayHintMode());
    EXPECT_EQ(m_host.cursor, (PixelPoint{500, 500}));
    FirstSteps();
    FinishSearch();
    Fire(TIMER_PLAY_RESULT, 20);
    EXPECT_EQ(m_host.played, std::vector<MoveCodes>{kDrag});
    EXPECT_FALSE(m_controller.IsAutoPlay());
    EXPECT_FALSE(m_controller.IsPlayHintMode());
    EXPECT_FALSE(m_host.Armed(TIMER_AUTO_PLAY));
}

TEST_F(PlayControllerTest, PlayHintGivesUpThreeSecondsAfterTheClickWithoutAMove) {
    m_settings.m_bAlwaysHint = false;
    m_host.board.clear();  // no crystals read: the engine has nothing to search
    m_controller.OnPlayHint();
    std::uint32_t elapsed = 0;
    for (std::uint32_t step : {500u, 1204u, 1204u, 1204u}) {
        Fire(TIMER_AUTO_PLAY, step);
        elapsed += step;
        FinishSearch();
        if (m_host.Armed(TIMER_PLAY_RESULT)) {
            Fire(TIMER_PLAY_RESULT, 0);
        }
        EXPECT_EQ(m_controller.IsAutoPlay(), elapsed < 3000) << elapsed;
    }
    EXPECT_FALSE(m_controller.IsPlayHintMode());
}

TEST_F(PlayControllerTest, APlayHintThatFoundNoAreaLeavesNothingForTheNextAutoPlay) {
    m_settings.m_bAlwaysHint = false;
    // The area was known, but the screen changes as the button is clicked.
    m_host.findArea = false;
    m_controller.OnPlayHint();
    EXPECT_FALSE(m_controller.IsAutoPlay());
    EXPECT_FALSE(m_controller.IsPlayHintMode());
    EXPECT_TRUE(m_host.autoPlayStates.empty());

    // Long after, AutoPlay: a button start (the cursor lifted) that goes on
    // from screen to screen, not a one-move Play Hint that has timed out.
    m_host.tick += 10000;
    m_host.findArea = true;
    m_host.boardText = TextWith({1});
    m_controller.OnAutoPlay();
    EXPECT_EQ(m_host.cursor, (PixelPoint{500, 475}));
    FirstSteps();
    for (int element : {2, 3}) {
        m_host.boardText = TextWith({element});
        Fire(TIMER_AUTO_PLAY, kAfterActionSpeed4Ms);
        ReadUntilConfirmed();
    }
    EXPECT_EQ(m_host.played, (std::vector<MoveCodes>{{1}, {2}, {3}}));
    EXPECT_TRUE(m_controller.IsAutoPlay());
    EXPECT_EQ(m_host.autoPlayStates, std::vector<bool>{true});
}

TEST_F(PlayControllerTest, AStepThatEndsPlayIsNotFollowedByASwitchForWantOfAWindow) {
    m_settings.m_bAlwaysHint = false;
    struct Case {
        const char* name;
        std::string text;    // what the game shows
        bool crystals;       // a board was read
        std::uint32_t wait;  // before the step that ends the Play Hint
    };
    // One move played; nothing to play until the give-up time.
    const Case cases[] = {{"one move", TextWith({1}), true, kSettleReadMs},
                          {"gave up", std::string(30, '.'), false, kPlayHintGiveUpMs}};
    for (const Case& c : cases) {
        m_host.autoPlayStates.clear();
        if (!c.crystals) {
            m_host.board.clear();
        }
        m_host.hasWindow = true;
        m_host.boardText = c.text;
        m_controller.OnPlayHint();
        Fire(TIMER_AUTO_PLAY, 500);
        // The window handle is lost in the step that ends the Play Hint,
        // while the area can still be found.
        m_host.hasWindow = false;
        Fire(TIMER_AUTO_PLAY, c.wait);
        EXPECT_FALSE(m_controller.IsAutoPlay()) << c.name;
        EXPECT_EQ(m_host.autoPlayStates, (std::vector<bool>{true, false})) << c.name;
        // The player just clicked Play Hint: nothing to tell.
        EXPECT_TRUE(m_host.told.empty()) << c.name;
        EXPECT_FALSE(m_host.Armed(TIMER_AUTO_PLAY)) << c.name;
    }
}

TEST_F(PlayControllerTest, APlayThatPressedNothingIsNoActionToWaitFor) {
    m_settings.m_bAlwaysHint = false;
    m_settings.m_nPlaySpeed = 1;
    m_host.boardText = TextWith({1});
    // The fence refuses the press (a window over the button, say).
    m_host.pressesReach = false;
    m_controller.OnAutoPlay();
    FirstSteps();
    ASSERT_EQ(m_host.played.size(), 1u);
    // The same screen, still settled, is tried again at the next step, not
    // after the game's answer time.
    Fire(TIMER_AUTO_PLAY, 301);
    EXPECT_EQ(m_host.played.size(), 2u);
    // Once a press gets through, the screen it went to waits for the answer.
    m_host.pressesReach = true;
    Fire(TIMER_AUTO_PLAY, 301);
    EXPECT_EQ(m_host.played.size(), 3u);
    for (std::uint32_t since = 301; since + kSettleReadMs < kActionAnswerMs;
         since += kSettleReadMs) {
        Fire(TIMER_AUTO_PLAY, since == 301 ? 301 : kSettleReadMs);
    }
    EXPECT_EQ(m_host.played.size(), 3u);
}

TEST_F(PlayControllerTest, AGameThatStopsAnsweringIsSentNothingMoreUntilItAnswers) {
    m_settings.m_bAlwaysHint = false;
    m_settings.m_nPlaySpeed = 1;
    m_host.boardText = TextWith({1});
    m_controller.OnAutoPlay();
    FirstSteps();
    ASSERT_EQ(m_host.played.size(), 1u);
    // The game freezes with the click in its queue: its picture stands still
    // well past the time an answer may take, and the click is not sent again.
    m_host.answering = false;
    for (std::uint32_t waited = 0; waited < 3 * kActionAnswerMs;
         waited += m_host.Period(TIMER_AUTO_PLAY)) {
        Fire(TIMER_AUTO_PLAY, m_host.Period(TIMER_AUTO_PLAY));
    }
    EXPECT_EQ(m_host.played.size(), 1u);
    EXPECT_TRUE(m_controller.IsAutoPlay());
    EXPECT_EQ(m_host.Period(TIMER_AUTO_PLAY), 301u);
    // It answers again and has handled the click: the next screen is played.
    m_host.answering = true;
    m_host.boardText = TextWith({2});
    Fire(TIMER_AUTO_PLAY, 301);
    ReadUntilConfirmed();
    EXPECT_EQ(m_host.played, (std::vector<MoveCodes>{MoveCodes{1}, MoveCodes{2}}));
}

TEST_F(PlayControllerTest, AMoveFoundWhileTheGameStoppedAnsweringWaitsForItsAnswer) {
    m_settings.m_bAlwaysHint = false;
    m_controller.OnAutoPlay();
    FirstSteps();
    ASSERT_TRUE(m_host.Armed(TIMER_PLAY_RESULT));
    m_host.answering = false;
    FinishSearch();
    Fire(TIMER_PLAY_RESULT, 20);
    EXPECT_TRUE(m_host.played.empty());
    EXPECT_TRUE(m_controller.IsStepReady());
    Fire(TIMER_AUTO_PLAY, m_host.Period(TIMER_AUTO_PLAY));
    EXPECT_TRUE(m_host.played.empty());
    m_host.answering = true;
    Fire(TIMER_AUTO_PLAY, m_host.Period(TIMER_AUTO_PLAY));
    EXPECT_EQ(m_host.played, std::vector<MoveCodes>{kDrag});
}

// Automatic play that sends nothing for 10 s says why on the status line, in
// a player's words, and says "Playing..." again with the next action.
TEST_F(PlayControllerTest, AWaitOfTenSecondsIsExplainedUntilTheNextAction) {
    struct Case {
        const char* name;
        std::function<void(FakeHost&)> stop;  // what keeps play from acting
        std::function<void(FakeHost&)> go;    // and its end
        bool toggleText;                      // the screen changes at every read
        const char* pane0;
    };
    const Case cases[] = {
        {"not answering", [](FakeHost& h) { h.answering = false; },
         [](FakeHost& h) { h.answering = true; }, false, "Waiting: no answer"},
        {"fence refuses", [](FakeHost& h) { h.pressesReach = false; },
         [](FakeHost& h) { h.pressesReach = true; }, false, "Waiting: board covered"},
        {"not in front",
         [](FakeHost& h) {
             h.foreground = false;
             h.pressesReach = false;
         },
         [](FakeHost& h) {
             h.foreground = true;
             h.pressesReach = true;
         },
         false, "Waiting: game hidden"},
        {"keeps moving", [](FakeHost&) {}, [](FakeHost&) {}, true,
         "Waiting: screen moving"},
        {"no board, no move", [](FakeHost& h) { h.board.clear(); },
         [this](FakeHost&) { PlaceBoard(kBoard); }, false, "Waiting: no move found"},
    };
    m_settings.m_bAlwaysHint = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceBoard(kBoard);
        m_host.boardText = TextWith({});
        m_controller.OnAutoPlay();
        ASSERT_TRUE(m_controller.IsAutoPlay());
        c.stop(m_host);
        const int presses = m_host.presses;
        bool shown = false;
        bool toggling = c.toggleText;
        // Steps automatic play and its searches until `until` says so, for at
        // most 30 s of the clock; the watch loop's tick after each.
        auto play = [&](const std::function<bool(std::uint32_t)>& until) {
            std::uint32_t t = 0;
            for (int toggle = 0; t < 30000 && !until(t); ++toggle) {
                if (m_host.Armed(TIMER_PLAY_RESULT)) {
                    FinishSearch();
                    Fire(TIMER_PLAY_RESULT, 20);
                    t += 20;
                } else {
                    ASSERT_TRUE(m_host.Armed(TIMER_AUTO_PLAY));
                    if (toggling) {
                        m_host.boardText = TextWith({toggle % 2 == 0 ? 3 : 4});
                    }
                    const unsigned step = m_host.Period(TIMER_AUTO_PLAY);
                    Fire(TIMER_AUTO_PLAY, step);
                    t += step;
                }
                Fire(TIMER_WATCH_GAME);
                const std::string& pane = m_host.panes[kPaneState];
                const bool waiting = pane.rfind("Waiting: ", 0) == 0;
                if (t < kWaitShownMs - 600) {
                    ASSERT_FALSE(waiting && !shown) << t << " ms: " << pane;
                }
                shown = shown || waiting;
            }
        };
        play([](std::uint32_t t) { return t >= kWaitShownMs + 600; });
        EXPECT_TRUE(shown);
        EXPECT_EQ(m_host.panes[kPaneState], c.pane0);
        EXPECT_EQ(m_host.presses, presses);
        // The next action ends the wait at once.
        c.go(m_host);
        toggling = false;
        m_host.boardText = TextWith({});
        play([&](std::uint32_t) { return m_host.presses > presses; });
        ASSERT_GT(m_host.presses, presses);
        EXPECT_EQ(m_host.panes[kPaneState], "Playing...");
        m_controller.OnAutoPlay();
        ASSERT_FALSE(m_controller.IsAutoPlay());
        FinishSearch();
    }
}

// The night's record: a line for each switch and one for each game, with
// the game's moves, the search's forecast of their points, the waiting and
// what the program met.
TEST_F(PlayControllerTest, TheRecordHasEachSwitchAndEachGame) {
    m_settings.m_bAlwaysHint = false;
    m_settings.m_nPlaySpeed = 1;
    const int score = SearchBestPath(BoardFrom(kBoard), false).score;
    ASSERT_GT(score, 0);
    m_host.boardText = TextWith({});
    m_host.now = 1765900000;
    m_controller.OnAutoPlay();
    auto step = [&] {
        if (m_host.Armed(TIMER_PLAY_RESULT)) {
            FinishSearch();
            Fire(TIMER_PLAY_RESULT, 20);
        } else {
            Fire(TIMER_AUTO_PLAY, m_host.Period(TIMER_AUTO_PLAY));
        }
    };
    auto stepUntilPresses = [&](int presses) {
        for (int n = 0; n < 200 && m_host.presses < presses; ++n) {
            step();
        }
        ASSERT_EQ(m_host.presses, presses);
    };
    stepUntilPresses(1);
    // A refused press, then the game stops answering for 12 s.
    m_host.pressesReach = false;
    const size_t played = m_host.played.size();
    for (int n = 0; n < 200 && m_host.played.size() == played; ++n) {
        step();
    }
    m_host.pressesReach = true;
    m_host.answering = false;
    for (std::uint32_t waited = 0; waited < 12000; waited += m_host.Period(TIMER_AUTO_PLAY)) {
        step();
    }
    m_host.answering = true;
    stepUntilPresses(2);
    // The game area is lost for a watch tick, and found again.
    Fire(TIMER_WATCH_GAME);
    m_host.areaKnown = false;
    m_host.findArea = false;
    Fire(TIMER_WATCH_GAME);
    m_host.findArea = true;
    Fire(TIMER_WATCH_GAME);
    // The game ends.
    m_host.now += 300;
    m_host.boardText = TextWith({21});
    step();
    m_host.now += 10;
    m_controller.OnAutoPlay();

    ASSERT_EQ(m_host.record.size(), 3u);
    EXPECT_EQ(m_host.record[0].kind, "on");
    EXPECT_EQ(m_host.record[0].cause, "button");
    EXPECT_EQ(m_host.record[0].start, 1765900000);
    const RecordLine& game = m_host.record[1];
    EXPECT_EQ(game.kind, "game");
    EXPECT_EQ(game.cause, "automatic");
    EXPECT_EQ(game.end, 1765900300);
    EXPECT_EQ(game.moves, 2);
    EXPECT_EQ(game.forecast, 2 * score);
    EXPECT_GE(game.waitedS, 12);
    EXPECT_LE(game.waitedS, 14);
    EXPECT_EQ(game.waitCause, "not answering");
    EXPECT_EQ(game.refused, 1);
    EXPECT_EQ(game.areaLost, 1);
    EXPECT_EQ(m_host.record[2].kind, "off");
    EXPECT_EQ(m_host.record[2].cause, "button");
    EXPECT_EQ(m_host.record[2].start, 1765900310);
}

TEST_F(PlayControllerTest, IdleGuardStopsPlayAfterThreeSecondsOfAStillButton) {
    m_settings.m_bAlwaysHint = false;
    m_host.boardText = TextWith({1});
    m_controller.OnAutoPlay();
    Fire(TIMER_AUTO_PLAY, 500);  // button up: the reference time follows the clock
    m_host.buttonDown = true;
    Fire(TIMER_AUTO_PLAY, 1204);  // moved far from (0, 0): new reference point and time
    m_host.cursor.x += 10;        // within 15 px: still "still"
    Fire(TIMER_AUTO_PLAY, 1204);
    EXPECT_TRUE(m_controller.IsAutoPlay());
    Fire(TIMER_AUTO_PLAY, 1204);  // 2408 ms
    EXPECT_TRUE(m_controller.IsAutoPlay());
    Fire(TIMER_AUTO_PLAY, 1204);  // 3612 ms
    EXPECT_FALSE(m_controller.IsAutoPlay());

    // Moving more than 15 px starts the count again; on the AutoPlay button it never stops.
    m_controller.OnAutoPlay();
    m_host.cursorOnAutoPlay = true;
    for (int i = 0; i < 6; ++i) {
        Fire(TIMER_AUTO_PLAY, 1204);
    }
    EXPECT_TRUE(m_controller.IsAutoPlay());
    m_host.cursorOnAutoPlay = false;
    m_host.cursor.y += 16;
    Fire(TIMER_AUTO_PLAY, 1204);  // moved: the count starts here
    Fire(TIMER_AUTO_PLAY, 1204);
    Fire(TIMER_AUTO_PLAY, 1204);
    EXPECT_TRUE(m_controller.IsAutoPlay());
    Fire(TIMER_AUTO_PLAY, 1204);
    EXPECT_FALSE(m_controller.IsAutoPlay());
}

TEST_F(PlayControllerTest, IdleGuardCountsAStillButtonAfreshAfterPlayWentOff) {
    m_settings.m_bAlwaysHint = false;
    m_settings.m_bAlwaysPlayAgain = false;
    m_host.boardText = TextWith({1});
    m_controller.OnAutoPlay();
    Fire(TIMER_AUTO_PLAY, 500);
    // Held still from here on.
    m_host.buttonDown = true;
    Fire(TIMER_AUTO_PLAY, 1204);  // the reference: this point and time
    Fire(TIMER_AUTO_PLAY, 1204);
    Fire(TIMER_AUTO_PLAY, 1204);  // 2408 ms
    ASSERT_TRUE(m_controller.IsAutoPlay());
    // The game ends in the tick that finds the button held 3612 ms: the step
    // switches play off, and the guard, seeing it off, leaves it so.
    m_host.boardText = TextWith({21});
    Fire(TIMER_AUTO_PLAY, 1204);
    EXPECT_FALSE(m_controller.IsAutoPlay());
    EXPECT_EQ(m_host.autoPlayStates, (std::vector<bool>{true, false}));

    // On again at once with "Play Hint" (the cursor stays), the button still
    // held: the guard counts from the tick that saw play off, not from the
    // hold's start.
    m_host.board.clear();  // nothing to play: the Play Hint keeps stepping
    m_host.boardText = std::string(30, '.');
    m_controller.OnPlayHint();
    Fire(TIMER_AUTO_PLAY, 500);
    EXPECT_TRUE(m_controller.IsAutoPlay());
    Fire(TIMER_AUTO_PLAY, 1204);
    EXPECT_TRUE(m_controller.IsAutoPlay());
    Fire(TIMER_AUTO_PLAY, 1204);  // 2908 ms since the tick that saw it off
    EXPECT_TRUE(m_controller.IsAutoPlay());
    Fire(TIMER_AUTO_PLAY, 1204);
    EXPECT_FALSE(m_controller.IsAutoPlay());
    EXPECT_EQ(m_host.autoPlayStates, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PlayControllerTest, NoGameWindowSwitchesPlayOffAtTheNextTick) {
    m_settings.m_bAlwaysHint = false;
    m_controller.OnAutoPlay();
    m_host.hasWindow = false;
    m_host.areaKnown = false;
    Fire(TIMER_AUTO_PLAY, 500);
    EXPECT_FALSE(m_controller.IsAutoPlay());
    EXPECT_FALSE(m_host.Armed(TIMER_AUTO_PLAY));
    EXPECT_EQ(m_host.told, std::vector<std::string>{
                               "Automatic play stopped: the game's window is gone. Games: 0"});
}

// Two minutes without an action are told once; a new stretch after an
// action is told again; a switch by the player is not told.
TEST_F(PlayControllerTest, ALongWaitIsToldOncePerStretch) {
    m_settings.m_bAlwaysHint = false;
    m_settings.m_nPlaySpeed = 1;
    m_host.boardText = TextWith({1});
    m_controller.OnAutoPlay();
    FirstSteps();
    ASSERT_EQ(m_host.played.size(), 1u);
    const std::string told =
        "Automatic play has waited 2 minutes: the game is not answering. Games: 0";
    m_host.answering = false;
    auto waitFor = [&](std::uint32_t ms) {
        for (std::uint32_t waited = 0; waited < ms; waited += m_host.Period(TIMER_AUTO_PLAY)) {
            Fire(TIMER_AUTO_PLAY, m_host.Period(TIMER_AUTO_PLAY));
        }
    };
    waitFor(kWaitToldMs - 2000);
    EXPECT_TRUE(m_host.told.empty());
    waitFor(2 * kWaitToldMs);
    EXPECT_EQ(m_host.told, std::vector<std::string>{told});
    // The game answers; the next screen is played, then it hangs again.
    m_host.answering = true;
    m_host.boardText = TextWith({2});
    Fire(TIMER_AUTO_PLAY, 301);
    ReadUntilConfirmed();
    ASSERT_EQ(m_host.played.size(), 2u);
    m_host.answering = false;
    waitFor(kWaitToldMs + 1000);
    EXPECT_EQ(m_host.told, (std::vector<std::string>{told, told}));
    m_controller.OnAutoPlay();
    EXPECT_FALSE(m_controller.IsAutoPlay());
    EXPECT_EQ(m_host.told.size(), 2u);
}

TEST_F(PlayControllerTest, KeepForegroundGrantsOneGracePeriod) {
    m_settings.m_bAlwaysHint = false;
    m_controller.OnAutoPlay();
    m_host.foreground = false;
    Fire(TIMER_KEEP_FOREGROUND, 500);
    EXPECT_EQ(m_host.Period(TIMER_KEEP_FOREGROUND), 3000u);
    EXPECT_EQ(m_host.activations, 0);
    Fire(TIMER_KEEP_FOREGROUND, 3000);
    EXPECT_EQ(m_host.activations, 1);
    EXPECT_EQ(m_host.Period(TIMER_KEEP_FOREGROUND), 500u);

    // A grace period that ends with the game back in front stays granted.
    m_host.foreground = false;
    Fire(TIMER_KEEP_FOREGROUND, 500);  // grace
    m_host.foreground = true;
    Fire(TIMER_KEEP_FOREGROUND, 3000);
    m_host.foreground = false;
    Fire(TIMER_KEEP_FOREGROUND, 500);  // answered at once
    EXPECT_EQ(m_host.activations, 2);

    // Never while the user holds the button.
    m_host.foreground = false;
    m_host.buttonDown = true;
    Fire(TIMER_KEEP_FOREGROUND, 500);
    Fire(TIMER_KEEP_FOREGROUND, 500);
    EXPECT_EQ(m_host.activations, 2);
    EXPECT_EQ(m_host.Period(TIMER_KEEP_FOREGROUND), 500u);
}

TEST_F(PlayControllerTest, ElapsedTimeShowsOnlyAfterTheFirstMinute) {
    m_settings.m_bAlwaysHint = false;
    m_controller.OnAutoPlay();
    m_host.now += 30;
    Fire(TIMER_ELAPSED, 1000);
    EXPECT_EQ(m_host.panes.count(kPaneElapsed), 0u);
    Fire(TIMER_ELAPSED_START, 59000);
    EXPECT_FALSE(m_host.Armed(TIMER_ELAPSED_START));
    m_host.now += 25 * 3600 + 61;
    Fire(TIMER_ELAPSED, 1000);
    EXPECT_EQ(m_host.panes[kPaneElapsed], "01:01:31");
    EXPECT_TRUE(m_host.Armed(TIMER_ELAPSED));
}

}  // namespace
