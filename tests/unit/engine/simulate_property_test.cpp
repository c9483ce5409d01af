// Properties of every move on many random boards, realistic and odd ones.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/run_screen.h"
#include "engine/simulate.h"

namespace {

// Realistic boards hold only the three colours with real sizes; odd ones also
// hold unrecognised cells (colour or size 0) and pre-set refill cells.
Board RandomBoard(std::mt19937& rng, bool odd) {
    static constexpr int kColors[] = {kColorGreen, kColorYellow, kColorBlue};
    Board board;
    for (crystals& cell : board) {
        cell.color = kColors[rng() % 3];
        cell.size = 1 + static_cast<int>(rng() % 3);
        if (odd) {
            switch (rng() % 8) {
                case 0:
                    cell.color = kColorNone;
                    break;
                case 1:
                    cell.size = kSizeNone;
                    break;
                case 2:
                    cell.color = kColorNone;
                    cell.size = kSizeNone;
                    cell.refill = rng() % 2 == 0;
                    break;
                default:
                    break;
            }
        }
    }
    return board;
}

// Whether any row or column holds three equal crystals in a line, counted
// the plain way.
bool HasAnyRun(Board board) {
    for (int i = 0; i < kCellCount; ++i) {
        bool overlap = false;
        if (CountRun(board, i, LineDirection::Row, false, overlap) >= 3 ||
            CountRun(board, i, LineDirection::Column, false, overlap) >= 3) {
            return true;
        }
    }
    return false;
}

int CrystalCount(const Board& board) {
    int n = 0;
    for (const crystals& cell : board) {
        n += cell.HasCrystal() ? 1 : 0;
    }
    return n;
}

class SimulateProperties : public ::testing::TestWithParam<bool> {};

TEST_P(SimulateProperties, EveryMoveOnRandomBoards) {
    const bool odd = GetParam();
    std::mt19937 rng(odd ? 1234 : 5678);
    int movesTried = 0;
    int movesWithRuns = 0;
    int quickTests = 0;
    for (int n = 0; n < 600; ++n) {
        const Board start = RandomBoard(rng, odd);
        const bool fiveInARow = n % 2 == 1;
        const bool atRest = !HasAnyRun(start);
        const RunScreen screen(start);
        EXPECT_EQ(screen.AtRest(), atRest);
        EXPECT_EQ(RunScreen(ToCompactBoard(start)).AtRest(), atRest);
        const MoveList moves = LegalMoves(start);
        const MoveList compactMoves = LegalMoves(ToCompactBoard(start));
        ASSERT_EQ(std::vector<Move>(compactMoves.begin(), compactMoves.end()),
                  std::vector<Move>(moves.begin(), moves.end()));
        for (const Move& move : moves) {
            Board board = start;
            RotateLine(board, move.from, move.to);
            const Board rotated = board;
            ASSERT_EQ(board[move.to], start[move.from]);

            const int points = ResolveMove(board, move, fiveInARow);
            ++movesTried;
            SCOPED_TRACE(FormatBoard(start) + " move " + std::to_string(move.from) + "->" +
                         std::to_string(move.to));
            EXPECT_GE(points, 0);
            EXPECT_LE(CrystalCount(board), CrystalCount(rotated));
            for (const crystals& cell : board) {
                EXPECT_NE(cell.color, kColorVacated);
                EXPECT_LE(cell.size, kSizeLarge);
                EXPECT_FALSE(cell.exploding);
                // Only an explosion that earned nothing leaves its crystal marked.
                if (cell.marked) {
                    EXPECT_EQ(cell.size, kSizeLarge);
                }
            }
            // The compact board plays the same rules.
            CompactBoard compact = ToCompactBoard(start);
            RotateLine(compact, move.from, move.to);
            EXPECT_EQ(ResolveMove(compact, move, fiveInARow), points);
            EXPECT_EQ(compact, ToCompactBoard(board));
            // On a board at rest the quick test tells a move that does anything.
            if (atRest) {
                EXPECT_EQ(screen.LinesUpRun(move), HasAnyRun(rotated));
                ++quickTests;
            }
            if (!HasAnyRun(rotated)) {
                EXPECT_EQ(points, 0);
                EXPECT_EQ(FormatBoard(board), FormatBoard(rotated));
            } else {
                ++movesWithRuns;
                EXPECT_GE(points, kRunBonus);
            }
        }
    }
    EXPECT_GT(movesTried, 10000);
    EXPECT_GT(movesWithRuns, 1000);  // the boards exercise the cascade, not just rotations
    EXPECT_GT(quickTests, 5000);
}

INSTANTIATE_TEST_SUITE_P(Boards, SimulateProperties, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Odd") : std::string("Realistic");
                         });

}  // namespace
