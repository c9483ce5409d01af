// FindMoves: when searches start, what each call answers, and the move points.
// The worker runs on a real thread, started when the test says so.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/deep_search.h"
#include "engine/engine.h"
#include "engine/movegen.h"
#include "state/board_text.h"
#include "engine/notation.h"
#include "state/program_settings.h"
#include "tests/unit/test_boards.h"

namespace {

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
    void TearDown() override { FinishSearch(); }

    // Starts no thread: the test runs the search when it chooses.
    SearchThreadStarter Deferred() {
        return [this](Engine* engine) {
            ++m_nStarts;
            m_pPending = engine;
            return true;
        };
    }

    // Runs the pending search on a worker thread to its end.
    void FinishSearch() {
        if (m_pPending != nullptr) {
            std::thread worker(SearchThreadProc, m_pPending);
            worker.join();
            m_pPending = nullptr;
        }
    }

    MoveCodes Find(const std::string& text) { return m_engine.FindMoves(text, m_board); }
    const MovePoints& Points() const { return m_engine.Points(); }

    const std::string m_text = TextWith({});
    CellList m_board = PlacedBoard(kBoard);
    int m_nStarts = 0;
    Engine* m_pPending = nullptr;
    ProgramSettings m_settings;
    // The deeper search has all the time it needs: answers compared here must
    // not depend on the machine's speed.
    Engine m_engine{m_settings, Deferred(), std::chrono::hours(1)};
};

TEST_F(FindMovesTest, RepeatedCallsSearchOnceThenRepeatTheMove) {
    EXPECT_EQ(Find(m_text), kNothing);
    EXPECT_TRUE(m_engine.IsThinking());
    EXPECT_EQ(Find(m_text), kNothing);  // during the search
    FinishSearch();
    EXPECT_FALSE(m_engine.IsThinking());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Find(m_text), kDrag);
    }
    EXPECT_EQ(m_nStarts, 1);

    // The move points are the centres of the from and to cells of the first move.
    EXPECT_EQ(Points().Get(0), (MovePoint{100, 200 + 93 * 2}));  // cell 10
    EXPECT_EQ(Points().Get(1), (MovePoint{100, 200}));           // cell 0
    EXPECT_EQ(Points().Get(2), MovePoint{});
    EXPECT_EQ(Points().Get(3), MovePoint{});
}

TEST_F(FindMovesTest, WhatStartsANewSearch) {
    struct Case {
        const char* name;
        void (*change)(std::string& text, CellList& board, Engine& engine);
        bool searches;
    };
    const Case cases[] = {
        {"nothing changed", [](std::string&, CellList&, Engine&) {}, false},
        {"cells moved within the window",
         [](std::string&, CellList& b, Engine&) { b = PlacedBoard(kBoard, 1); }, true},
        {"one crystal's size", [](std::string&, CellList& b, Engine&) { b[3].size = 1; }, true},
        {"options accepted", [](std::string&, CellList&, Engine& e) { e.SearchAgain(); }, true},
        {"an element past the clickable ones",
         [](std::string& t, CellList&, Engine&) { t[25] = kElementShown; }, true},
        {"a longer text", [](std::string& t, CellList&, Engine&) { t += kElementHidden; }, true},
        {"simulation flags only", [](std::string&, CellList& b, Engine&) { b[3].marked = true; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_nStarts = 0;
        Engine engine(m_settings, Deferred());
        CellList board = PlacedBoard(kBoard);
        EXPECT_EQ(engine.FindMoves(m_text, board), kNothing);
        FinishSearch();
        ASSERT_EQ(engine.FindMoves(m_text, board), kDrag);
        std::string text = m_text;
        c.change(text, board, engine);
        EXPECT_EQ(engine.FindMoves(text, board), c.searches ? kNothing : kDrag);
        EXPECT_EQ(m_nStarts, c.searches ? 2 : 1);
        FinishSearch();
        // A search-again request was consumed: the same position searches no more.
        engine.FindMoves(text, board);
        EXPECT_EQ(m_nStarts, c.searches ? 2 : 1);
    }
}

TEST_F(FindMovesTest, SearchAgainDuringASearchSearchesOnceItEnds) {
    EXPECT_EQ(Find(m_text), kNothing);
    m_engine.SearchAgain();
    EXPECT_EQ(Find(m_text), kNothing);  // the running search began under the old options
    EXPECT_EQ(m_nStarts, 1);
    FinishSearch();
    EXPECT_EQ(Find(m_text), kNothing);  // the kept request starts the search it asked for
    EXPECT_EQ(m_nStarts, 2);
    FinishSearch();
    EXPECT_EQ(Find(m_text), kDrag);
    EXPECT_EQ(m_nStarts, 2);
}

TEST_F(FindMovesTest, ChoosesOnlyAmongMovesOnCellsReadAsCrystals) {
    // The best move is 10 -> 0, and still is with cell 10 read as no crystal
    // (a notice over it): the move chosen must start and end on crystals, for
    // both searches.
    for (const bool deep : {false, true}) {
        SCOPED_TRACE(deep ? "deep" : "two-move");
        ProgramSettings settings;
        settings.m_bDeepSearch = deep;
        Engine engine(settings, Deferred());
        CellList board = PlacedBoard(kBoard);
        board[10].color = kColorNone;
        EXPECT_EQ(engine.FindMoves(m_text, board), kNothing);
        FinishSearch();
        ASSERT_EQ(engine.FindMoves(m_text, board), kDrag);
        for (int point = 0; point < 2; ++point) {
            const MovePoint p = engine.Points().Get(point);
            const int cell = CellIndex((p.y - 200) / 93, (p.x - 100) / 93);
            EXPECT_TRUE(board[cell].HasCrystal()) << "point " << point << " on cell " << cell;
        }
        // Moves remain (onto the crystals off the cross), but every one starts
        // on a cell read as none: no move at all.
        for (int cell = 0; cell < kCellCount; ++cell) {
            if (IsOnCross(cell)) {
                board[cell].color = kColorNone;
            }
        }
        ASSERT_FALSE(LegalMoves(board).empty());
        engine.FindMoves(m_text, board);
        FinishSearch();
        EXPECT_EQ(engine.FindMoves(m_text, board), kNothing);
    }
}

TEST_F(FindMovesTest, VisibleElementPreemptsAndResetsTheMove) {
    EXPECT_EQ(Find(m_text), kNothing);
    FinishSearch();
    ASSERT_TRUE(Points().IsMoveStored());

    // The lowest visible position among 0 to 21 wins; the points are reset.
    EXPECT_EQ(Find(TextWith({21, 17, 29})), (MoveCodes{17}));
    EXPECT_FALSE(Points().IsMoveStored());
    EXPECT_EQ(Find(TextWith({0, 5})), (MoveCodes{0}));
    EXPECT_EQ(m_nStarts, 1);

    // The next plain text searches again although the board is the same.
    EXPECT_EQ(Find(m_text), kNothing);
    EXPECT_EQ(m_nStarts, 2);
}

TEST_F(FindMovesTest, ElementDuringASearchResetsPointsButTheSearchStillEnds) {
    EXPECT_EQ(Find(m_text), kNothing);
    EXPECT_EQ(Find(TextWith({3})), (MoveCodes{3}));
    FinishSearch();
    // The finished search left its move, but the emptied text starts a new one.
    EXPECT_EQ(Find(m_text), kNothing);
    EXPECT_EQ(m_nStarts, 2);
}

TEST_F(FindMovesTest, BoardWithoutMovesLeavesNoMove) {
    m_board.clear();  // not the board screen
    EXPECT_EQ(Find(m_text), kNothing);
    FinishSearch();
    EXPECT_EQ(Find(m_text), kNothing);
    EXPECT_EQ(Find(m_text), kNothing);
    EXPECT_EQ(m_nStarts, 1);
    for (int i = 0; i < kMovePointCount; ++i) {
        EXPECT_EQ(Points().Get(i), MovePoint{});
    }

    // Every cell is some cross crystal's destination, so only a board without
    // any crystal has no move; sizes alone do not make crystals.
    m_board = PlacedBoard(
        ".1 .2 .3 .1 .2  .3 .1 .2 .3 .1  .2 .3 .1 .2 .3  .1 .2 .3 .1 .2  .3 .1 .2 .3 .1");
    EXPECT_EQ(Find(m_text), kNothing);
    FinishSearch();
    EXPECT_EQ(Find(m_text), kNothing);
    EXPECT_FALSE(Points().IsMoveStored());
}

TEST_F(FindMovesTest, ThreadThatCannotStartLeavesNoMoveAndNoRetry) {
    Engine engine(m_settings, [this](Engine*) {
        ++m_nStarts;
        return false;
    });
    auto Find = [&](const std::string& text) { return engine.FindMoves(text, m_board); };
    auto Points = [&]() -> const MovePoints& { return engine.Points(); };
    EXPECT_EQ(Find(m_text), kNothing);
    EXPECT_FALSE(engine.IsThinking());
    EXPECT_FALSE(Points().IsMoveStored());
    EXPECT_EQ(Find(m_text), kNothing);
    EXPECT_EQ(m_nStarts, 1);
    m_board[0].size = 2;
    EXPECT_EQ(Find(m_text), kNothing);
    EXPECT_EQ(m_nStarts, 2);
}

TEST_F(FindMovesTest, ShortTextIsRefusedWithoutTouchingState) {
    EXPECT_EQ(Find(m_text), kNothing);
    FinishSearch();
    ASSERT_EQ(Find(m_text), kDrag);
    // Neither the pending request nor the texts are touched: the next full
    // text still searches again, and the move found stays.
    m_engine.SearchAgain();
    EXPECT_EQ(Find(std::string(21, 'X')), kNothing);
    EXPECT_TRUE(Points().IsMoveStored());
    EXPECT_EQ(m_nStarts, 1);
    EXPECT_EQ(Find(m_text), kNothing);
    EXPECT_EQ(m_nStarts, 2);
    FinishSearch();
    // 22 characters are enough.
    EXPECT_EQ(Find(std::string(21, '.') + "X"), (MoveCodes{21}));
}

// An element showing while a search finishes resets the points between the
// worker's store of point 1 and its store of point 0. The worker's steps run
// here one by one, in that interleaving: the move must be whole or absent.
TEST_F(FindMovesTest, ResetBetweenTheWorkersStoresLeavesNoLoneStartPoint) {
    EXPECT_EQ(Find(m_text), kNothing);
    ASSERT_TRUE(m_engine.IsThinking());
    m_pPending = nullptr;  // the worker is this thread

    const MovePoint from = m_engine.Think();
    ASSERT_NE(from, MovePoint{});
    ASSERT_NE(Points().Get(1), MovePoint{});
    EXPECT_EQ(Find(TextWith({9})), (MoveCodes{9}));
    m_engine.HandOverMove(from);

    EXPECT_FALSE(m_engine.IsThinking());
    EXPECT_FALSE(Points().IsMoveStored());
    for (int i = 0; i < kMovePointCount; ++i) {
        EXPECT_EQ(Points().Get(i), MovePoint{}) << "point " << i;
    }
    // The emptied text starts a new search, which hands over a whole move.
    EXPECT_EQ(Find(m_text), kNothing);
    FinishSearch();
    EXPECT_EQ(Find(m_text), kDrag);
    EXPECT_EQ(Points().Get(1), (MovePoint{100, 200}));
    EXPECT_EQ(m_nStarts, 2);
}

// The deeper search, when the setting asks for it as a search starts, picks
// the first move it finds: on this board a move the two-move search does not.
TEST_F(FindMovesTest, TheDeepSearchSettingChoosesTheSearch) {
    const char* const threeMoveBoard =
        "B0 B0 G2 B0 G3  B0 B0 B0 B0 B0  B0 B0 Y3 B0 B0  B0 B0 B0 B0 B0  B0 G3 G3 B0 B0";
    m_board = PlacedBoard(threeMoveBoard);
    const auto far = std::chrono::steady_clock::now() + std::chrono::hours(1);
    const MovePath deep = DeepSearchBestPath(BoardFrom(threeMoveBoard), false, far).path;
    const MovePath two = SearchBestPath(BoardFrom(threeMoveBoard), false).path;
    ASSERT_GE(deep.size(), 2);
    ASSERT_NE(deep[0], two[0]);
    for (const bool deepOn : {true, false}) {
        SCOPED_TRACE(deepOn ? "deep" : "two-move");
        m_settings.m_bDeepSearch = deepOn;
        m_engine.SearchAgain();
        EXPECT_EQ(Find(m_text), kNothing);
        EXPECT_EQ(m_engine.IsLastSearchDeep(), deepOn);
        FinishSearch();
        ASSERT_EQ(Find(m_text), kDrag);
        const int from = deepOn ? deep[0] : two[0];
        EXPECT_EQ(Points().Get(0), (MovePoint{m_board[from].posX, m_board[from].posY}));
    }
}

// The real detached worker, polled like the play controller does: the move it
// hands over is the one a synchronous search finds, and element texts arriving
// while it runs (which reset the points) never leave a half-written move.
TEST_F(FindMovesTest, RealWorkerHandsOverItsMove) {
    Engine engine(m_settings);
    auto Find = [&](const std::string& text) { return engine.FindMoves(text, m_board); };
    auto Points = [&]() -> const MovePoints& { return engine.Points(); };
    std::mt19937 rng(99);
    static constexpr char kColors[] = {'G', 'Y', 'B'};
    for (int n = 0; n < 12; ++n) {
        std::string text;
        for (int i = 0; i < kCellCount; ++i) {
            text += kColors[rng() % 3];
            text += static_cast<char>('1' + rng() % 3);
            text += ' ';
        }
        m_board = PlacedBoard(text.c_str());
        const bool interrupt = n % 3 == 2;
        // The search has reset the points; only a worker that already finished
        // can have stored its move again.
        const MoveCodes first = Find(m_text);
        if (!first.empty()) {
            EXPECT_EQ(first, kDrag);
            EXPECT_FALSE(engine.IsThinking());
        }
        while (engine.IsThinking()) {
            if (interrupt) {
                EXPECT_EQ(Find(TextWith({9})), (MoveCodes{9}));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (interrupt) {
            // Whatever the interleaving, a stored move has its point 1.
            if (Points().IsMoveStored()) {
                EXPECT_NE(Points().Get(1), MovePoint{});
            }
            continue;  // the emptied text makes the next board search anew anyway
        }
        ASSERT_EQ(Find(m_text), kDrag);

        const MovePath path = SearchBestPath(BoardFrom(text), false).path;
        ASSERT_GE(path.size(), 2);
        EXPECT_EQ(Points().Get(0), (MovePoint{m_board[path[0]].posX, m_board[path[0]].posY}));
        EXPECT_EQ(Points().Get(1), (MovePoint{m_board[path[1]].posX, m_board[path[1]].posY}));
    }
}

}  // namespace

namespace {

// The program's end waits for a running search: the worker must never read
// engine state that is being torn down.
TEST_F(FindMovesTest, WaitForSearchEndReturnsOnceTheWorkerHasFinished) {
    EXPECT_TRUE(m_engine.WaitForSearchEnd(0));  // nothing runs
    Find(m_text);
    ASSERT_TRUE(m_engine.IsThinking());
    EXPECT_FALSE(m_engine.WaitForSearchEnd(20));  // the worker has not run yet
    Engine* pending = m_pPending;
    m_pPending = nullptr;
    std::thread worker([pending] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SearchThreadProc(pending);
    });
    EXPECT_TRUE(m_engine.WaitForSearchEnd(10000));
    EXPECT_FALSE(m_engine.IsThinking());
    EXPECT_TRUE(Points().IsMoveStored());
    worker.join();
}

}  // namespace
