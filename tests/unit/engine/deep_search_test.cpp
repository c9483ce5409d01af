// The deeper search: the same answer for the same board on any thread, the
// two-move answer when no time is left, and a first move that only a third
// move justifies.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/benchmark.h"
#include "engine/deep_search.h"
#include "engine/simulate.h"
#include "tests/unit/test_boards.h"

namespace {

using Clock = std::chrono::steady_clock;

// Far enough that the search always finishes: the answers of a test must not
// depend on the machine's speed.
const Clock::time_point kNoDeadline = Clock::time_point::max();


// The top row's three large greens: one wraps from cell 4 to 0, one rises from
// 21 to 1 and one from 22 to 2, and together they explode. Each of those moves
// alone earns nothing; the two-move search's best path (22 -> 23 lines up the
// bottom row, 14 -> 9 drops the third large green in beside them, an
// explosion that grows nothing) is worth 1 point a move.
const char* const kThreeMoveBoard =
    "B0 B0 G2 B0 G3  B0 B0 B0 B0 B0  B0 B0 Y3 B0 B0  B0 B0 B0 B0 B0  B0 G3 G3 B0 B0";
const Move kThreeMovePath[] = {{2, 3}, {11, 16}, {12, 17}};

TEST(DeepSearch, TheThreeMoveBoardIsWhatItClaims) {
    Board board = BoardFrom(kThreeMoveBoard);
    EXPECT_EQ(PointsOfMove(board, kThreeMovePath[0]), 0);
    EXPECT_EQ(PointsOfMove(board, kThreeMovePath[1]), 0);
    EXPECT_EQ(PointsOfMove(board, kThreeMovePath[2]), 23);
    const SearchResult two = SearchBestPath(BoardFrom(kThreeMoveBoard), false);
    EXPECT_EQ(ToVector(two.path), (std::vector<int>{22, 23, 14, 9}));
    EXPECT_EQ(two.score, 1);
}

// Any of the three moves may come first: they move different crystals, and
// none of them scores on its own.
TEST(DeepSearch, LooksPastTwoMovesForABetterFirstMove) {
    const SearchResult deep = DeepSearchBestPath(BoardFrom(kThreeMoveBoard), false, kNoDeadline);
    ASSERT_GE(deep.path.size(), 2);
    const Move first{deep.path[0], deep.path[1]};
    EXPECT_NE(std::find(std::begin(kThreeMovePath), std::end(kThreeMovePath), first),
              std::end(kThreeMovePath))
        << first.from << " -> " << first.to;
    EXPECT_GT(deep.score, 1);
}

TEST(DeepSearch, ABoardWithoutMovesHasNoPath) {
    const Board empty = BoardFrom(
        ".0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0");
    for (const Clock::time_point deadline : {kNoDeadline, Clock::time_point::min()}) {
        const SearchResult result = DeepSearchBestPath(empty, false, deadline);
        EXPECT_TRUE(result.path.empty());
        EXPECT_EQ(result.score, kInitialBestScore);
    }
}

// Five in a row changes what the search wants; the deeper search keeps the
// setting: 12 -> 10 makes the run of five that outweighs everything with it
// on, and is worth a few points like a run of four without it.
TEST(DeepSearch, KeepsTheFiveInARowSetting) {
    const Board board = BoardFrom(
        "G1 G0 G0 G0 G0  G1 G0 G0 G0 G0  G0 G0 G1 G0 G0  G1 G0 G0 G0 G0  G1 G0 G0 G0 G0");
    const SearchResult five = DeepSearchBestPath(board, true, kNoDeadline);
    ASSERT_GE(five.path.size(), 2);
    EXPECT_EQ((Move{five.path[0], five.path[1]}), (Move{12, 10}));
    EXPECT_GE(five.score, kFiveInARowBonus);
    const SearchResult plain = DeepSearchBestPath(board, false, kNoDeadline);
    ASSERT_GE(plain.path.size(), 2);
    EXPECT_LT(plain.score, kFiveInARowBonus / 10);
}

// A deadline already past leaves time for nothing deeper: the answer is the
// two-move search's, path and value, and its first move is legal.
TEST(DeepSearch, APassedDeadlineGivesTheTwoMoveAnswer) {
    for (int i = 0; i < kBenchPositionCount; ++i) {
        const BenchPosition& position = kBenchPositions[i];
        const Board board = BoardFrom(position.board);
        const SearchResult two = SearchBestPath(board, position.fiveInARow);
        const SearchResult deep =
            DeepSearchBestPath(board, position.fiveInARow, Clock::now() - std::chrono::seconds(1));
        EXPECT_EQ(ToVector(deep.path), ToVector(two.path)) << position.name;
        EXPECT_EQ(deep.score, two.score) << position.name;
        if (deep.path.size() >= 2) {
            EXPECT_TRUE(IsLegalMove(board, Move{deep.path[0], deep.path[1]})) << position.name;
        }
    }
}

// With time to finish, every answer is a legal first move followed by a move
// that is legal after it.
TEST(DeepSearch, ThePathIsPlayable) {
    for (int i = 0; i < kBenchPositionCount; ++i) {
        const BenchPosition& position = kBenchPositions[i];
        Board board = BoardFrom(position.board);
        const SearchResult deep = DeepSearchBestPath(board, position.fiveInARow, kNoDeadline);
        if (deep.path.size() < 2) {
            EXPECT_TRUE(LegalMoves(board).empty()) << position.name;
            continue;
        }
        const Move first{deep.path[0], deep.path[1]};
        ASSERT_TRUE(IsLegalMove(board, first)) << position.name;
        if (deep.path.size() == 4) {
            PointsOfMove(board, first);
            EXPECT_TRUE(IsLegalMove(board, Move{deep.path[2], deep.path[3]})) << position.name;
        }
    }
}

// A deadline that passes at the given check: the first check comes before
// any first move is weighed deeper, then one before each.
DeadlineCheck PassesAtCheck(int passing) {
    return [passing, checks = 0]() mutable { return ++checks >= passing; };
}

// Cut after each number of first moves weighed: none weighed gives the
// two-move answer exactly; each further one keeps the answer or replaces it
// with a better one; past the beam nothing changes.
TEST(DeepSearch, ACutAmongTheCandidatesAnswersWithTheBestWeighedSoFar) {
    for (int i = 0; i < kBenchPositionCount; ++i) {
        const BenchPosition& position = kBenchPositions[i];
        const Board board = BoardFrom(position.board);
        const SearchResult two = SearchBestPath(board, position.fiveInARow);
        const SearchResult full = DeepSearchBestPath(board, position.fiveInARow, kNoDeadline);
        SearchResult before = DeepSearch().Run(board, position.fiveInARow, PassesAtCheck(1));
        EXPECT_EQ(ToVector(before.path), ToVector(two.path)) << position.name;
        EXPECT_EQ(before.score, two.score) << position.name;
        for (int weighed = 0; weighed <= 11; ++weighed) {
            SCOPED_TRACE(::testing::Message() << position.name << ", " << weighed << " weighed");
            const SearchResult cut =
                DeepSearch().Run(board, position.fiveInARow, PassesAtCheck(weighed + 2));
            if (weighed == 0) {
                EXPECT_EQ(ToVector(cut.path), ToVector(two.path));
                EXPECT_EQ(cut.score, two.score);
            } else if (cut.path.size() >= 2 && before.path.size() >= 2 &&
                       (cut.path[0] != before.path[0] || cut.path[1] != before.path[1])) {
                // The score is whole points a move: a better value may round
                // to the same.
                EXPECT_GE(cut.score, before.score);
            } else if (weighed > 1) {
                EXPECT_EQ(ToVector(cut.path), ToVector(before.path));
                EXPECT_EQ(cut.score, before.score);
            }
            before = cut;
        }
        EXPECT_EQ(ToVector(before.path), ToVector(full.path)) << position.name;
        EXPECT_EQ(before.score, full.score) << position.name;
    }
}

// Where no move can earn anything within three moves, every first move weighs
// the same, and the tie keeps the two-move answer at every cut.
TEST(DeepSearch, ATieKeepsTheTwoMoveAnswer) {
    const Board board = BoardFrom(
        "G1 .0 .0 .0 Y2  .0 .0 B3 .0 .0  .0 .0 .0 .0 .0  .0 G2 .0 .0 .0  Y1 .0 .0 .0 B1");
    const SearchResult two = SearchBestPath(board, false);
    ASSERT_GE(two.path.size(), 2);
    ASSERT_EQ(two.score, 0);
    for (int weighed = 1; weighed <= 12; ++weighed) {
        const SearchResult deep = DeepSearch().Run(board, false, PassesAtCheck(weighed + 2));
        ASSERT_GE(deep.path.size(), 2) << weighed;
        EXPECT_EQ((Move{deep.path[0], deep.path[1]}), (Move{two.path[0], two.path[1]})) << weighed;
        EXPECT_EQ(deep.score, 0) << weighed;
    }
}

// The shape is the caller's: with one finalist only the two-move answer is
// weighed on every sample, screened or not, and its move stands; the
// program's shape moves away from it on some bench position.
TEST(DeepSearch, OneFinalistKeepsTheTwoMoveAnswer) {
    int moved = 0;
    for (int i = 0; i < kBenchPositionCount; ++i) {
        const BenchPosition& position = kBenchPositions[i];
        const Board board = BoardFrom(position.board);
        const SearchResult two = SearchBestPath(board, position.fiveInARow);
        if (two.path.size() < 2) {
            continue;
        }
        for (const bool screened : {true, false}) {
            DeepSearchShape shape = kDeepSearchShape;
            shape.finalists = 1;
            shape.screened = screened;
            const SearchResult one =
                DeepSearch(shape).Run(board, position.fiveInARow, kNoDeadline);
            ASSERT_GE(one.path.size(), 2) << position.name;
            EXPECT_EQ((Move{one.path[0], one.path[1]}), (Move{two.path[0], two.path[1]}))
                << position.name << (screened ? ", screened" : "");
        }
        const SearchResult deep = DeepSearchBestPath(board, position.fiveInARow, kNoDeadline);
        moved += deep.path[0] != two.path[0] || deep.path[1] != two.path[1] ? 1 : 0;
    }
    EXPECT_GT(moved, 0);
}

std::vector<SearchResult> SearchPositions(bool reversed) {
    std::vector<SearchResult> results(kBenchPositionCount);
    for (int n = 0; n < kBenchPositionCount; ++n) {
        const int i = reversed ? kBenchPositionCount - 1 - n : n;
        const BenchPosition& position = kBenchPositions[i];
        results[i] = DeepSearchBestPath(BoardFrom(position.board), position.fiveInARow, kNoDeadline);
    }
    return results;
}

void ExpectSameAnswers(const std::vector<SearchResult>& got,
                       const std::vector<SearchResult>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(ToVector(got[i].path), ToVector(want[i].path)) << kBenchPositions[i].name;
        EXPECT_EQ(got[i].score, want[i].score) << kBenchPositions[i].name;
        EXPECT_EQ(got[i].simulations, want[i].simulations) << kBenchPositions[i].name;
    }
}

// The refills are drawn from the board alone: the same board gives the same
// answer again, and two searches at once on two threads (taking the boards in
// opposite orders) answer as searches one after the other.
TEST(DeepSearch, TheSameBoardGivesTheSameAnswerOnAnyThread) {
    const std::vector<SearchResult> alone = SearchPositions(false);
    ExpectSameAnswers(SearchPositions(false), alone);
    std::vector<SearchResult> forward;
    std::vector<SearchResult> backward;
    std::thread first([&forward] { forward = SearchPositions(false); });
    std::thread second([&backward] { backward = SearchPositions(true); });
    first.join();
    second.join();
    ExpectSameAnswers(forward, alone);
    ExpectSameAnswers(backward, alone);
}

}  // namespace
