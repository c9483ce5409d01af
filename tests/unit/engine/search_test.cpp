// The two-move search: best paths, values and tie-breaks on hand-picked boards.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/simulate.h"
#include "tests/unit/test_boards.h"
#include "tests/unit/test_names.h"

namespace {


struct SearchCase {
    const char* name;
    const char* board;
    bool fiveInARow;
    std::vector<int> path;
    int score;
};

const SearchCase kCases[] = {
    {"no crystal, no move",
     ".0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0", false,
     {}, kInitialBestScore},
    // Nothing ever scores: every path is worth 0, and each two-move path
    // replaces the best on the equal value, so the last one tried wins.
    {"no run anywhere: the last two-move path",
     "G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0", false,
     {22, 24, 22, 24}, 0},
    // 10 -> 0 and 12 -> 10 both earn 8 alone; the first in move order keeps it.
    {"equal single moves: the first wins",
     "G1 G0 G0 G0 G0  G1 G0 G0 G0 G0  G0 G0 G1 G0 G0  G1 G0 G0 G0 G0  G1 G0 G0 G0 G0", false,
     {10, 0}, 8},
    {"five in a row outweighs everything",
     "G1 G0 G0 G0 G0  G1 G0 G0 G0 G0  G0 G0 G1 G0 G0  G1 G0 G0 G0 G0  G1 G0 G0 G0 G0", true,
     {12, 10}, 505},
    // 14 -> 24 earns nothing but lets 13 -> 23 earn 28: worth 14, more than
    // the best single move, 12 -> 2 for 13.
    {"a quiet move that prepares a big one",
     "G0 G0 G0 G0 B2  G0 G3 G0 B1 Y1  G0 G0 G0 Y3 Y3  G0 G0 G0 G0 G1  G0 G0 Y3 G0 G0", false,
     {14, 24, 13, 23}, 14},
};

// Shows the case by its name in test listings.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SearchCases : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchCases, BestPathAndValue) {
    const SearchCase& c = GetParam();
    const SearchResult result = SearchBestPath(BoardFrom(c.board), c.fiveInARow);
    EXPECT_EQ(ToVector(result.path), c.path);
    EXPECT_EQ(result.score, c.score);
}

INSTANTIATE_TEST_SUITE_P(Boards, SearchCases, ::testing::ValuesIn(kCases), CaseName());

// Two searches at once on two threads answer as the same searches one after
// the other: each keeps its state in an object of its own. The threads take
// the cases in opposite orders, so that different boards run side by side.
TEST(Search, TwoSearchesOnTwoThreadsAnswerAsOneAfterTheOther) {
    constexpr int kRounds = 3;
    const std::vector<SearchCase> cases(std::begin(kCases), std::end(kCases));
    std::vector<SearchResult> alone;
    for (const SearchCase& c : cases) {
        alone.push_back(SearchBestPath(BoardFrom(c.board), c.fiveInARow));
    }
    auto searchAll = [&cases](bool reversed, std::vector<SearchResult>& out) {
        out.assign(cases.size() * kRounds, SearchResult{});
        for (size_t n = 0; n < out.size(); ++n) {
            const size_t i = reversed ? cases.size() - 1 - n % cases.size() : n % cases.size();
            out[n] = SearchBestPath(BoardFrom(cases[i].board), cases[i].fiveInARow);
        }
    };
    std::vector<SearchResult> forward;
    std::vector<SearchResult> backward;
    std::thread first(searchAll, false, std::ref(forward));
    std::thread second(searchAll, true, std::ref(backward));
    first.join();
    second.join();
    for (size_t n = 0; n < forward.size(); ++n) {
        const size_t i = n % cases.size();
        const size_t j = cases.size() - 1 - i;
        EXPECT_EQ(ToVector(forward[n].path), ToVector(alone[i].path)) << cases[i].name;
        EXPECT_EQ(forward[n].score, alone[i].score) << cases[i].name;
        EXPECT_EQ(forward[n].simulations, alone[i].simulations) << cases[i].name;
        EXPECT_EQ(ToVector(backward[n].path), ToVector(alone[j].path)) << cases[j].name;
        EXPECT_EQ(backward[n].score, alone[j].score) << cases[j].name;
        EXPECT_EQ(backward[n].simulations, alone[j].simulations) << cases[j].name;
    }
}

TEST(Search, TheQuietMoveCaseIsWhatItClaims) {
    const Board start = BoardFrom(kCases[4].board);
    Board quiet = start;
    EXPECT_EQ(PointsOfMove(quiet, Move{14, 24}), 0);
    EXPECT_EQ(PointsOfMove(quiet, Move{13, 23}), 28);
    Board single = start;
    EXPECT_EQ(PointsOfMove(single, Move{12, 2}), 13);
    for (const Move& move : LegalMoves(start)) {
        Board board = start;
        EXPECT_LE(PointsOfMove(board, move), 13);
    }
}

}  // namespace
