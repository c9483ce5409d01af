// The deeper search's sampled refills: whatever the draws, no refilled
// crystal completes a run, as on a game board at rest.
#include <gtest/gtest.h>

#include <random>

#include "engine/refill_draw.h"
#include "tests/unit/test_boards.h"

namespace {

bool IsRefillKind(const crystals& cell) {
    return cell.HasCrystal() && cell.size >= kSizeSmall && cell.size <= kSizeLarge && !cell.refill &&
           !cell.marked;
}

// Random boards of small crystals (runs likely) with random holes to refill.
TEST(RefillDraw, NoRefilledCrystalCompletesARun) {
    std::mt19937 rng(7);
    constexpr int kColors[] = {kColorGreen, kColorYellow, kColorBlue};
    for (int n = 0; n < 2000; ++n) {
        Board board{};
        bool hole[kCellCount] = {};
        for (int i = 0; i < kCellCount; ++i) {
            board[i].color = kColors[rng() % 3];
            board[i].size = kSizeSmall + static_cast<int>(rng() % 2);
            hole[i] = rng() % 3 == 0;
            if (hole[i]) {
                board[i].Reset();
                board[i].refill = rng() % 4 != 0;
                board[i].marked = !board[i].refill;
            }
        }
        DrawStream draws(rng());
        FillRefills(board, draws);
        for (int i = 0; i < kCellCount; ++i) {
            if (hole[i]) {
                EXPECT_TRUE(IsRefillKind(board[i])) << "board " << n << " cell " << i;
                EXPECT_FALSE(CompletesRun(board, i)) << "board " << n << " cell " << i << "\n"
                                                     << Text(board);
            }
        }
    }
}

// The centre's row and column forbid four crystals, every small one among
// them (the game's most likely draw): the redraws often all fail, and the
// crystal taken instead still completes nothing.
TEST(RefillDraw, ACellMostDrawsWouldCompleteStillGetsOneThatFits) {
    const Board start = BoardFrom(
        "B3 Y3 B1 Y3 B3  G3 B3 B1 Y3 G3  G1 G1 G1 Y1 Y1  B3 G3 G2 B3 Y3  Y3 B3 G2 G3 B3");
    int taken[4] = {};
    for (uint64_t seed = 0; seed < 500; ++seed) {
        Board board = start;
        board[12].Reset();
        board[12].refill = true;
        DrawStream draws(seed);
        FillRefills(board, draws);
        ASSERT_TRUE(IsRefillKind(board[12])) << seed;
        ASSERT_FALSE(CompletesRun(board, 12)) << seed << ": " << Text(board);
        ++taken[board[12].size];
    }
    // No small crystal fits; the others still come.
    EXPECT_EQ(taken[kSizeSmall], 0);
    EXPECT_GT(taken[kSizeMedium], 0);
    EXPECT_GT(taken[kSizeLarge], 0);
}

}  // namespace
