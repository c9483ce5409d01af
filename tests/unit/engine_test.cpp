// FindMoves: when searches start, what each call answers, and the move points.
// The worker runs on a real thread, started when the test says so.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/engine.h"
#include "state/board_text.h"
#include "engine/live_board.h"
#include "engine/notation.h"
#include "state/program_settings.h"
#include "tests/unit/test_boards.h"

namespace {

int s_nStarts = 0;
Engine* s_pPending = nullptr;

bool DeferredStart(Engine* engine) {
    ++s_nStarts;
    s_pPending = engine;
    return true;
}

bool FailingStart(Engine*) {
    ++s_nStarts;
    return false;
}

// Scores 8 with 12 -> 10 among others; the suggested move is 10 -> 0.
const char* const kBoard =
    "G1 G0 G0 G0 G0  G1 G0 G0 G0 G0  G0 G0 G1 G0 G0  G1 G0 G0 G0 G0  G1 G0 G0 G0 G0";

CellList PlacedBoard(const char* text, int shiftX = 0) {
    CellList cells = ToCellList(BoardFrom(text));
    for (int i = 0; i < kCellCount; ++i) {
        cells[i].posX = 100 + 93 * ColOf(i) + shiftX;
        cells[i].posY = 200 + 93 * RowOf(i);
    }
    return cells;
}

const MoveCodes kNothing{};
const MoveCodes kDrag{kCodeDragMove};

class FindMovesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_curBoard.clear();
        g_lastBoard.clear();
        g_curText.clear();
        g_lastText.clear();
        g_bEngineThinking = false;
        g_bOptionsChanged = false;
        g_settings = ProgramSettings{};
        g_board = PlacedBoard(kBoard);
        s_nStarts = 0;
        s_pPending = nullptr;
        SetSearchThreadStarter(DeferredStart);
    }
    void TearDown() override {
        FinishSearch();
        SetSearchThreadStarter(nullptr);
        g_board.clear();
    }

    // Runs the pending search on a worker thread to its end.
    void FinishSearch() {
        if (s_pPending != nullptr) {
            std::thread worker(SearchThreadProc, s_pPending);
            worker.join();
            s_pPending = nullptr;
        }
    }

    const std::string m_text = TextWith({});
    Engine m_engine;
};

TEST_F(FindMovesTest, RepeatedCallsSearchOnceThenRepeatTheMove) {
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    EXPECT_TRUE(g_bEngineThinking);
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);  // during the search
    FinishSearch();
    EXPECT_FALSE(g_bEngineThinking);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_engine.FindMoves(m_text), kDrag);
    }
    EXPECT_EQ(s_nStarts, 1);

    // The move points are the centres of the from and to cells of the first move.
    EXPECT_EQ(GetMovePoint(0), (MovePoint{100, 200 + 93 * 2}));  // cell 10
    EXPECT_EQ(GetMovePoint(1), (MovePoint{100, 200}));           // cell 0
    EXPECT_EQ(GetMovePoint(2), MovePoint{});
    EXPECT_EQ(GetMovePoint(3), MovePoint{});
}

TEST_F(FindMovesTest, WhatStartsANewSearch) {
    struct Case {
        const char* name;
        void (*change)(std::string& text);
        bool searches;
    };
    const Case cases[] = {
        {"nothing changed", [](std::string&) {}, false},
        {"cells moved within the window", [](std::string&) { g_board = PlacedBoard(kBoard, 1); },
         true},
        {"one crystal's size", [](std::string&) { g_board[3].size = 1; }, true},
        {"options accepted", [](std::string&) { g_bOptionsChanged = true; }, true},
        {"an element past the clickable ones", [](std::string& t) { t[25] = kElementShown; }, true},
        {"a longer text", [](std::string& t) { t += kElementHidden; }, true},
        {"simulation flags only", [](std::string&) { g_board[3].marked = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
        FinishSearch();
        ASSERT_EQ(m_engine.FindMoves(m_text), kDrag);
        std::string text = m_text;
        c.change(text);
        EXPECT_EQ(m_engine.FindMoves(text), c.searches ? kNothing : kDrag);
        EXPECT_EQ(s_nStarts, c.searches ? 2 : 1);
        EXPECT_FALSE(g_bOptionsChanged);
        FinishSearch();
    }
}

TEST_F(FindMovesTest, OptionsFlagIsConsumedAndLostWhileASearchRuns) {
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    g_bOptionsChanged = true;
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    EXPECT_FALSE(g_bOptionsChanged);
    FinishSearch();
    EXPECT_EQ(m_engine.FindMoves(m_text), kDrag);
    EXPECT_EQ(s_nStarts, 1);
}

TEST_F(FindMovesTest, VisibleElementPreemptsAndResetsTheMove) {
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    FinishSearch();
    ASSERT_TRUE(IsMoveStored());

    // The lowest visible position among 0 to 21 wins; the points are reset.
    EXPECT_EQ(m_engine.FindMoves(TextWith({21, 17, 29})), (MoveCodes{17}));
    EXPECT_FALSE(IsMoveStored());
    EXPECT_TRUE(g_lastText.empty());
    EXPECT_EQ(m_engine.FindMoves(TextWith({0, 5})), (MoveCodes{0}));
    EXPECT_EQ(s_nStarts, 1);

    // The next plain text searches again although the board is the same.
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    EXPECT_EQ(s_nStarts, 2);
}

TEST_F(FindMovesTest, ElementDuringASearchResetsPointsButTheSearchStillEnds) {
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    EXPECT_EQ(m_engine.FindMoves(TextWith({3})), (MoveCodes{3}));
    FinishSearch();
    // The finished search left its move, but the emptied text starts a new one.
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    EXPECT_EQ(s_nStarts, 2);
}

TEST_F(FindMovesTest, BoardWithoutMovesLeavesNoMove) {
    g_board.clear();  // not the board screen
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    FinishSearch();
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    EXPECT_EQ(s_nStarts, 1);
    for (int i = 0; i < kMovePointCount; ++i) {
        EXPECT_EQ(GetMovePoint(i), MovePoint{});
    }

    // Every cell is some cross crystal's destination, so only a board without
    // any crystal has no move; sizes alone do not make crystals.
    g_board = PlacedBoard(
        ".1 .2 .3 .1 .2  .3 .1 .2 .3 .1  .2 .3 .1 .2 .3  .1 .2 .3 .1 .2  .3 .1 .2 .3 .1");
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    FinishSearch();
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    EXPECT_FALSE(IsMoveStored());
}

TEST_F(FindMovesTest, ThreadThatCannotStartLeavesNoMoveAndNoRetry) {
    SetSearchThreadStarter(FailingStart);
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    EXPECT_FALSE(g_bEngineThinking);
    EXPECT_FALSE(IsMoveStored());
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    EXPECT_EQ(s_nStarts, 1);
    g_board[0].size = 2;
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    EXPECT_EQ(s_nStarts, 2);
}

TEST_F(FindMovesTest, ShortTextIsRefusedWithoutTouchingState) {
    g_bOptionsChanged = true;
    EXPECT_EQ(m_engine.FindMoves(std::string(21, 'X')), kNothing);
    EXPECT_TRUE(g_bOptionsChanged);
    EXPECT_TRUE(g_curBoard.empty());
    EXPECT_TRUE(g_curText.empty());
    EXPECT_EQ(s_nStarts, 0);
    // 22 characters are enough.
    EXPECT_EQ(m_engine.FindMoves(std::string(21, '.') + "X"), (MoveCodes{21}));
}

// An element showing while a search finishes resets the points between the
// worker's store of point 1 and its store of point 0. The worker's steps run
// here one by one, in that interleaving: the move must be whole or absent.
TEST_F(FindMovesTest, ResetBetweenTheWorkersStoresLeavesNoLoneStartPoint) {
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    ASSERT_TRUE(g_bEngineThinking);
    s_pPending = nullptr;  // the worker is this thread

    const MovePoint from = m_engine.Think();
    ASSERT_NE(from, MovePoint{});
    ASSERT_NE(GetMovePoint(1), MovePoint{});
    EXPECT_EQ(m_engine.FindMoves(TextWith({9})), (MoveCodes{9}));
    HandOverMove(from);

    EXPECT_FALSE(g_bEngineThinking);
    EXPECT_FALSE(IsMoveStored());
    for (int i = 0; i < kMovePointCount; ++i) {
        EXPECT_EQ(GetMovePoint(i), MovePoint{}) << "point " << i;
    }
    // The emptied text starts a new search, which hands over a whole move.
    EXPECT_EQ(m_engine.FindMoves(m_text), kNothing);
    FinishSearch();
    EXPECT_EQ(m_engine.FindMoves(m_text), kDrag);
    EXPECT_EQ(GetMovePoint(1), (MovePoint{100, 200}));
    EXPECT_EQ(s_nStarts, 2);
}

// The real detached worker, polled like the play controller does: the move it
// hands over is the one a synchronous search finds, and element texts arriving
// while it runs (which reset the points) never leave a half-written move.
TEST_F(FindMovesTest, RealWorkerHandsOverItsMove) {
    SetSearchThreadStarter(nullptr);
    std::mt19937 rng(99);
    static constexpr char kColors[] = {'G', 'Y', 'B'};
    for (int n = 0; n < 12; ++n) {
        std::string text;
        for (int i = 0; i < kCellCount; ++i) {
            text += kColors[rng() % 3];
            text += static_cast<char>('1' + rng() % 3);
            text += ' ';
        }
        g_board = PlacedBoard(text.c_str());
        const bool interrupt = n % 3 == 2;
        // The search has reset the points; only a worker that already finished
        // can have stored its move again.
        const MoveCodes first = m_engine.FindMoves(m_text);
        if (!first.empty()) {
            EXPECT_EQ(first, kDrag);
            EXPECT_FALSE(g_bEngineThinking.load(std::memory_order_acquire));
        }
        while (g_bEngineThinking.load(std::memory_order_acquire)) {
            if (interrupt) {
                EXPECT_EQ(m_engine.FindMoves(TextWith({9})), (MoveCodes{9}));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (interrupt) {
            // Whatever the interleaving, a stored move has its point 1.
            if (IsMoveStored()) {
                EXPECT_NE(GetMovePoint(1), MovePoint{});
            }
            continue;  // the emptied text makes the next board search anew anyway
        }
        ASSERT_EQ(m_engine.FindMoves(m_text), kDrag);

        const MovePath path = SearchBestPath(BoardFrom(text), false).path;
        ASSERT_GE(path.size(), 2);
        EXPECT_EQ(GetMovePoint(0), (MovePoint{g_board[path[0]].posX, g_board[path[0]].posY}));
        EXPECT_EQ(GetMovePoint(1), (MovePoint{g_board[path[1]].posX, g_board[path[1]].posY}));
    }
}

}  // namespace

namespace {

// The program's end waits for a running search: the worker must never read
// engine state that is being torn down.
TEST_F(FindMovesTest, WaitForSearchEndReturnsOnceTheWorkerHasFinished) {
    EXPECT_TRUE(WaitForSearchEnd(0));  // nothing runs
    m_engine.FindMoves(m_text);
    ASSERT_TRUE(g_bEngineThinking);
    EXPECT_FALSE(WaitForSearchEnd(20));  // the worker has not run yet
    Engine* pending = s_pPending;
    s_pPending = nullptr;
    std::thread worker([pending] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SearchThreadProc(pending);
    });
    EXPECT_TRUE(WaitForSearchEnd(10000));
    EXPECT_FALSE(g_bEngineThinking);
    EXPECT_TRUE(IsMoveStored());
    worker.join();
}

}  // namespace
