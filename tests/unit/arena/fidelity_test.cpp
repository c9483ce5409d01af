// The engine's forecast held against the game: the move sets agree, a move's
// crystals from above are told apart, the game's merges follow the engine's
// model, and the one known difference is counted as a mismatch.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/movegen.h"
#include "engine/simulate.h"
#include "tests/unit/test_names.h"
#include "tools/arena/bridge.h"
#include "tools/arena/fidelity.h"
#include "tools/arena/prediction.h"

namespace {

// Mediums coloured by diagonals: no run anywhere, and none after any one
// rotation of the middle row or column on its own.
ksim::Grid Base() {
    static constexpr char kColors[] = {'G', 'Y', 'B'};
    ksim::Grid grid{};
    for (int c = 0; c < ksim::kCells; ++c) {
        grid[c].color = kColors[(c / ksim::kSide + c % ksim::kSide) % 3];
        grid[c].size = 2;
    }
    return grid;
}

struct Placed {
    int cell;
    char color;
    int size;
};

struct ForecastCase {
    const char* name;
    std::vector<Placed> crystals;
    Move move;
    int predictedPoints;
    bool pointsAgree;
    bool boardAgrees;
    MismatchCause cause;
};

class ForecastCases : public ::testing::TestWithParam<ForecastCase> {};

}  // namespace

// Plays the case's move on the same board with many seeds (so with different
// crystals from above): every seed whose cascade used none of them must give
// the case's verdict.
TEST_P(ForecastCases, RefillFreeMovesGiveTheVerdict) {
    const ForecastCase& c = GetParam();
    ksim::Grid board = Base();
    for (const Placed& p : c.crystals) {
        board[p.cell].color = p.color;
        board[p.cell].size = p.size;
    }
    ksim::MoveRequest request;
    ASSERT_TRUE(JudgeEngineMove(c.move, request));
    constexpr int kSeeds = 200;
    int refillFree = 0;
    int refillDiffers = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        ksim::Game game(seed, 25);
        game.SetBoard(board);
        const ksim::MoveResult result = game.Play(request);
        const MoveCheck check = CheckMove(board, c.move, result, game.Board());
        EXPECT_EQ(check.predictedPoints, c.predictedPoints);
        if (check.facts.refillInvolved) {
            EXPECT_FALSE(check.Mismatch()) << "seed " << seed;
            EXPECT_EQ(check.Cause(), MismatchCause::kNone) << "seed " << seed;
            refillDiffers += check.PointsAgree() ? 0 : 1;
            continue;
        }
        ++refillFree;
        EXPECT_EQ(check.PointsAgree(), c.pointsAgree) << "seed " << seed;
        EXPECT_EQ(check.boardAgrees, c.boardAgrees) << "seed " << seed;
        EXPECT_EQ(check.Mismatch(), !c.pointsAgree || !c.boardAgrees) << "seed " << seed;
        EXPECT_EQ(check.Cause(), c.cause) << "seed " << seed;
    }
    // Most seeds leave the crystals from above alone; some let them run, and
    // those score what the engine could not foresee without being held against it.
    EXPECT_GT(refillFree, kSeeds / 2);
    EXPECT_GT(refillDiffers, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Arena, ForecastCases,
    ::testing::Values(
        // The centre dragged left brings G1 from 11 to 10, between 5 and 15:
        // a column run whose middle is on the moved row.
        ForecastCase{"column run centred on the moved row agrees",
                     {{5, 'G', 1}, {11, 'G', 1}, {15, 'G', 1}},
                     {12, 11},
                     5,
                     true,
                     true,
                     MismatchCause::kNone},
        // The same with large crystals: the merged crystal explodes and its
        // block's five mediums grow (5 x 15); the explosion earns nothing more.
        ForecastCase{"an explosion earns the growth in its block",
                     {{5, 'B', 3}, {11, 'B', 3}, {15, 'B', 3}},
                     {12, 11},
                     75,
                     true,
                     true,
                     MismatchCause::kNone},
        // Column 0 dragged down brings Y1 from 5 to 10, before 11 and 12: a row
        // run whose end is on the moved column grows there, in both.
        ForecastCase{"a run ending on the moved line grows on the line",
                     {{5, 'Y', 1}, {11, 'Y', 1}, {12, 'Y', 1}},
                     {10, 15},
                     5,
                     true,
                     true,
                     MismatchCause::kNone},
        // Large blues at 5, 11 and 15 make a run in column 0 when the centre
        // row moves left; the merged crystal falls to 15, where every crystal
        // of its block is large: its explosion grows nothing. The engine ends
        // the cascade there and keeps it; the game removes it and lets column
        // 0 fall.
        ForecastCase{"an explosion that grows nothing ends the engine's cascade",
                     {{0, 'Y', 3},
                      {5, 'B', 3},
                      {11, 'B', 3},
                      {12, 'Y', 3},
                      {15, 'B', 3},
                      {16, 'G', 3},
                      {20, 'G', 3},
                      {21, 'Y', 3}},
                     {12, 11},
                     0,
                     true,
                     false,
                     MismatchCause::kBlankExplosion}),
    CaseName());

TEST(ArenaBridge, TheGameAndTheEngineAllowTheSameMoves) {
    const std::vector<Move> game = GameLegalMoves();
    const MoveList engine = LegalMoves(ToEngineBoard(Base()));
    ASSERT_EQ(game.size(), static_cast<size_t>(kMaxMoves));
    EXPECT_TRUE(std::equal(game.begin(), game.end(), engine.begin(), engine.end()));
    ksim::MoveRequest request;
    EXPECT_FALSE(JudgeEngineMove(Move{2, 7}, request));  // the middle column along itself
    EXPECT_FALSE(JudgeEngineMove(Move{0, 1}, request));  // off the cross
    EXPECT_FALSE(JudgeEngineMove(Move{-1, -1}, request));
}

TEST(ArenaBridge, ColoursAndSizesCarryOver) {
    ksim::Grid grid = Base();
    grid[0] = ksim::Cell{'B', 3};
    grid[1] = ksim::Cell{'Y', 1};
    grid[2] = ksim::Cell{};
    const Board board = ToEngineBoard(grid);
    EXPECT_EQ(board[0].color, kColorBlue);
    EXPECT_EQ(board[0].size, kSizeLarge);
    EXPECT_EQ(board[1].color, kColorYellow);
    EXPECT_EQ(board[1].size, kSizeSmall);
    EXPECT_FALSE(board[2].HasCrystal());
    EXPECT_EQ(board[3].color, kColorGreen);  // (0 + 3) % 3
}

// Fed the game's own crystals, the engine's cascade that drops them in as it
// goes is the game: the same points (the run bonus aside, a preference of the
// search) and the same board after every move of whole games, but for the one
// known difference (an explosion that grew nothing).
TEST(ArenaBridge, WithTheGamesDrawsTheEnginePlaysTheGame) {
    const std::vector<Move> legal = GameLegalMoves();
    int compared = 0;
    int refilled = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        ksim::Game game(seed, 25);
        while (!game.Over()) {
            // The move worth most on its own: moves that score make cascades.
            Move move = legal.front();
            int most = -1;
            for (const Move& candidate : legal) {
                const int predicted = PredictMove(ToEngineBoard(game.Board()), candidate).points;
                if (predicted > most) {
                    most = predicted;
                    move = candidate;
                }
            }
            ksim::MoveRequest request;
            ASSERT_TRUE(JudgeEngineMove(move, request));
            const ksim::Grid before = game.Board();
            GameDraws draws(game);
            CompactBoard board = ToCompactBoard(ToEngineBoard(before));
            RotateLine(board, move.from, move.to);
            const int points = ResolveMoveDrawingRefills(board, move, false, draws);
            const ksim::MoveResult result = game.Play(request);
            if (AnalyseCascade(result).blankExplosion) {
                continue;
            }
            ++compared;
            refilled += AnalyseCascade(result).refillInvolved ? 1 : 0;
            EXPECT_EQ(points - (points > 0 ? kRunBonus : 0), result.points) << "seed " << seed;
            EXPECT_EQ(board, ToCompactBoard(ToEngineBoard(game.Board()))) << "seed " << seed;
        }
    }
    EXPECT_GT(compared, 900);
    EXPECT_GT(refilled, 50);  // cascades that went on with crystals from above
}
