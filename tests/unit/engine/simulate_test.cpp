// Scoring and board outcomes of single moves, worked out by hand from the
// game's rules. "G0" cells are crystals that never form a run, so the boards
// below only change where the case says.
#include <gtest/gtest.h>

#include "engine/notation.h"
#include "engine/simulate.h"
#include "tests/unit/test_boards.h"
#include "tests/unit/test_names.h"

namespace {

struct MoveCase {
    const char* name;
    const char* before;
    Move move;
    bool fiveInARow;
    int points;
    const char* after;  // nullptr: only the points are checked
};

const MoveCase kCases[] = {
    {"no run scores nothing and leaves the rotated row",
     "G1 Y1 B1 G2 Y2  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0",
     {2, 0}, false, 0,
     "B1 G2 Y2 G1 Y1  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0"},

    {"three small in a column by a row move: the grown crystal falls, 3 + 5",
     "G0 G0 G0 G0 G0  G1 G0 G0 G0 G0  G0 G0 G1 G0 G0  G1 G0 G0 G0 G0  G0 G0 G0 G0 G0",
     {12, 10}, false, 8,
     ".0r G0 G0 G0 G0  .0r G0 G0 G0 G0  G0 G0 G0 G0 G0  G2 G0 G0 G0 G0  G0 G0 G0 G0 G0"},

    {"in the first pass the growth stays on the moved line, not the run's middle",
     "G0 G0 G1 G1 G0  G0 G0 G0 G0 G0  G0 G1 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0",
     {11, 1}, false, 8,
     "G0 G2 .0r .0r G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0"},

    {"four medium found in the second pass: large on the run's second cell, 3 + 15",
     "G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  Y2 Y2 Y2 Y2 G0",
     {2, 0}, false, 18,
     ".0r G0 .0r .0r G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 Y3 G0 G0 G0"},

    {"three large explode after the board rests and the cascade resumes",
     "G0 G0 G0 G0 G0  B3 G0 G0 G0 G0  G0 G0 B3 G0 G0  B3 Y1 G0 G0 G0  G0 Y2 G0 G0 G0",
     {12, 10}, false, 23,
     ".0r G0 G0 G0 G0  .0r G0 G0 G0 G0  .0r G1 G0 G0 G0  G1 Y2 G0 G0 G0  G1 Y3 G0 G0 G0"},

    {"an explosion among large crystals earns nothing and stays marked",
     "Y3 G0 G0 G0 G0  B3 G0 G0 G0 G0  G0 G0 B3 Y3 G0  B3 G3 G0 G0 G0  Y3 Y3 G0 G0 G0",
     {12, 10}, false, 3,
     ".0r G0 G0 G0 G0  .0r G0 G0 G0 G0  Y3 Y3 G0 G0 G0  B3m G3 G0 G0 G0  Y3 Y3 G0 G0 G0"},

    {"five in a row as the first run earns the big bonus",
     "G1 G0 G0 G0 G0  G1 G0 G0 G0 G0  G0 G0 G1 G0 G0  G1 G0 G0 G0 G0  G1 G0 G0 G0 G0",
     {12, 10}, true, 505,
     ".0r G0 G0 G0 G0  .0r G0 G0 G0 G0  .0r G0 G0 G0 G0  .0r G0 G0 G0 G0  G2 G0 G0 G0 G0"},

    {"five in a row off: the same move earns the ordinary bonus",
     "G1 G0 G0 G0 G0  G1 G0 G0 G0 G0  G0 G0 G1 G0 G0  G1 G0 G0 G0 G0  G1 G0 G0 G0 G0",
     {12, 10}, false, 8, nullptr},

    {"a later run of five does not replace a bonus already set",
     "Y1 G0 G0 G0 G0  G1 G0 G0 G0 G0  Y1 Y1 G1 Y1 Y1  G1 G0 G0 G0 G0  G0 G0 G0 G0 G0",
     {12, 10}, true, 13, nullptr},

    {"runs sharing a cell in the second pass give one growth entry",
     "G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  B2 G0 G0 G0 G0  B2 G0 G0 G0 G0  B2 B2 B2 G0 G0",
     {2, 0}, false, 18,
     ".0r .0r .0r G0 G0  .0r G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  B3 G0 G0 G0 G0"},

    {"a crossing pass grows the shared cell itself",
     "G0 G0 G0 G0 Y1  G0 G0 G0 G0 Y1  G0 G0 Y2 Y2 Y1  G0 G0 G0 G0 Y2  G0 G0 G0 G0 Y2",
     {10, 0}, false, 23,
     "G0 G0 .0r .0r .0r  G0 G0 G0 G0 .0r  G0 G0 G0 G0 .0r  G0 G0 G0 G0 .0r  G0 G0 G0 G0 Y3"},

    {"below an unrecognised cell a hole fills diagonally from the upper right",
     "G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  .0 G0 G0 G0 G0  B1 B1 B1 G0 G0  G0 G0 G0 G0 G0",
     {2, 0}, false, 8,
     "G0 .0r .0r G0 G0  G0 G0 G0 G0 G0  .0 G0 G0 G0 G0  G0 B2 G0 G0 G0  G0 G0 G0 G0 G0"},

    {"a crystal standing on a refill cell does not fall past it",
     "G0 G0 G0 G0 G0  .0r G0 G0 G0 G0  B1 B1 B1 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0",
     {2, 0}, false, 8,
     "G0 G0 .0r G0 G0  .0r G0 G0 G0 G0  .0r B2 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0"},
};

// Shows the case by its name in test listings.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class SimulateCases : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SimulateCases, PointsAndBoardAfterTheMove) {
    const MoveCase& c = GetParam();
    Board board = BoardFrom(c.before);
    ASSERT_TRUE(IsLegalMove(board, c.move));
    RotateLine(board, c.move.from, c.move.to);
    EXPECT_EQ(ResolveMove(board, c.move, c.fiveInARow), c.points);
    if (c.after != nullptr) {
        EXPECT_EQ(Text(board), Text(BoardFrom(c.after)));
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, SimulateCases, ::testing::ValuesIn(kCases), CaseName());

TEST(RotateLine, RowsAndColumnsBothWays) {
    Board board = BoardFrom(
        "G1 G2 G3 Y1 Y2  B1 B2 Y3 B3 G0  Y0 B0 .0 .1 .2  .3 G1 Y1 B1 G2  Y2 B2 G3 Y3 B3");
    Board row = board;
    RotateLine(row, 12, 14);  // two steps right: the centre ends at 14
    EXPECT_EQ(FormatCell(row[14]), ".0");
    EXPECT_EQ(FormatCell(row[10]), ".1");
    EXPECT_EQ(FormatCell(row[11]), ".2");
    EXPECT_EQ(FormatCell(row[12]), "Y0");

    Board col = board;
    RotateLine(col, 13, 3);  // two steps up in column 3
    EXPECT_EQ(FormatCell(col[3]), ".1");
    EXPECT_EQ(FormatCell(col[8]), "B1");
    EXPECT_EQ(FormatCell(col[13]), "Y3");
    EXPECT_EQ(FormatCell(col[18]), "Y1");
    EXPECT_EQ(FormatCell(col[23]), "B3");

    // Coordinates travel with their crystal.
    Board moved = board;
    moved[7].posX = 77;
    RotateLine(moved, 7, 9);
    EXPECT_EQ(moved[9].posX, 77);
}

TEST(CountRun, LengthMarkingAndOverlap) {
    Board board = BoardFrom(
        "G1 G1 G1 G1 Y1  G1 .0 .0 .0 .0  G1 .0 .0 .0 .0  G2 .0 .0 .0 .0  G0 G0 G0 .0 .0");
    bool overlap = false;
    EXPECT_EQ(CountRun(board, 2, LineDirection::Row, false, overlap), 4);
    EXPECT_FALSE(overlap);
    EXPECT_FALSE(board[0].marked);
    EXPECT_EQ(CountRun(board, 0, LineDirection::Column, true, overlap), 3);
    EXPECT_FALSE(overlap);
    EXPECT_TRUE(board[5].marked && board[10].marked && !board[15].marked);
    // The row run now holds a marked cell: it still counts, and reports the overlap.
    EXPECT_EQ(CountRun(board, 3, LineDirection::Row, false, overlap), 4);
    EXPECT_TRUE(overlap);
    // Size 0 and colour 0 never form a run.
    overlap = false;
    EXPECT_EQ(CountRun(board, 21, LineDirection::Row, true, overlap), 0);
    EXPECT_EQ(CountRun(board, 6, LineDirection::Row, true, overlap), 0);
    EXPECT_FALSE(board[21].marked || board[22].marked);
}

TEST(IsColumnBlockedAbove, OnlyAnUnrecognisedEmptyCellBlocks) {
    Board board = BoardFrom(
        "G1 .0r .0 G1 .0  G1 G1 G1 V1 .0r  G1 G1 G1 G1 G1  G1 G1 G1 G1 G1  G1 G1 G1 G1 G1");
    EXPECT_FALSE(IsColumnBlockedAbove(board, 20));  // crystals all the way up
    EXPECT_FALSE(IsColumnBlockedAbove(board, 21));  // a refill cell is passed over
    EXPECT_TRUE(IsColumnBlockedAbove(board, 22));   // an unrecognised cell blocks
    EXPECT_FALSE(IsColumnBlockedAbove(board, 23));  // a vacated cell is passed over
    EXPECT_TRUE(IsColumnBlockedAbove(board, 14));   // looks past the refill below the top
    EXPECT_FALSE(IsColumnBlockedAbove(board, 2));   // the top row is never blocked
}

TEST(Explode, GrowsEachBlockAndOverlappingBlocksTwice) {
    Board board = BoardFrom(
        "G1 G1 G1 .0 .0  G3x G2 G3x .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0");
    // The blocks of 5 and 7 share column 1, whose cells grow twice; 6 and the
    // exploding cells are large already. Points: 0, 1, 2, 11 reach medium (5 each),
    // 1 and 6 reach large (15 each).
    EXPECT_EQ(Explode(board), 4 * 5 + 2 * 15);
    EXPECT_EQ(Text(board),
              Text(BoardFrom("G2 G3 G2 .1 .0  G3m G3 G3m .1 .0  .1 .2 .1 .1 .0  .0 .0 .0 .0 .0  "
                             ".0 .0 .0 .0 .0")));
}

}  // namespace
