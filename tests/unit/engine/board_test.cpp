// Cell record, board geometry and move generation.
#include <gtest/gtest.h>

#include <vector>

#include "engine/board.h"
#include "engine/movegen.h"
#include "tests/unit/test_boards.h"

namespace {

Board FullBoard() {
    return BoardFrom(
        "G1 Y1 B1 G1 Y1  Y2 B2 G2 Y2 B2  B3 G3 Y3 B3 G3  G1 Y1 B1 G1 Y1  Y2 B2 G2 Y2 B2");
}

TEST(Crystals, ResetEmptiesTheCellButKeepsPlaceAndRefill) {
    crystals cell;
    cell.exploding = true;
    cell.size = kSizeLarge;
    cell.refill = true;
    cell.marked = true;
    cell.color = kColorBlue;
    cell.posX = 120;
    cell.posY = 340;
    crystals copy = cell;
    EXPECT_EQ(copy, cell);

    cell.Reset();
    EXPECT_FALSE(cell.exploding);
    EXPECT_FALSE(cell.marked);
    EXPECT_EQ(cell.size, kSizeNone);
    EXPECT_EQ(cell.color, kColorNone);
    EXPECT_TRUE(cell.refill);
    EXPECT_EQ(cell.posX, 120);
    EXPECT_EQ(cell.posY, 340);
    EXPECT_TRUE(copy.exploding);  // the copy was independent
}

TEST(Geometry, CrossAndBlocks) {
    std::vector<int> cross;
    for (int i = 0; i < kCellCount; ++i) {
        if (IsOnCross(i)) {
            cross.push_back(i);
        }
    }
    EXPECT_EQ(cross, (std::vector<int>{2, 7, 10, 11, 12, 13, 14, 17, 22}));

    struct Case {
        int a, b;
        bool inBlock;
    };
    const Case cases[] = {{12, 6, true},  {12, 18, true}, {12, 12, true}, {0, 6, true},
                          {4, 5, false},  {5, 4, false},  {9, 10, false}, {0, 12, false},
                          {24, 18, true}, {20, 14, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(InBlock(c.a, c.b), c.inBlock) << c.a << " " << c.b;
    }
}

TEST(MoveGeneration, FullBoardHasFortyMovesInSearchOrder) {
    MoveList moves = LegalMoves(FullBoard());
    ASSERT_EQ(moves.count, kMaxMoves);
    std::vector<Move> expected;
    const int lines[] = {2, 7, 10, 11, 12, 13, 14, 17, 22};
    for (int from : lines) {
        for (int to = 0; to < kCellCount; ++to) {
            bool sameLine = RowOf(to) == RowOf(from) || ColOf(to) == ColOf(from);
            bool ok = to != from && sameLine && (from == kCentreCell || !IsOnCross(to));
            if (ok) {
                expected.push_back(Move{from, to});
            }
        }
    }
    ASSERT_EQ(expected.size(), 40u);
    for (int i = 0; i < moves.count; ++i) {
        EXPECT_EQ(moves.moves[i], expected[i]) << "move " << i;
    }
    // A crystal of the middle column moves along its row; the centre moves either way.
    EXPECT_EQ(moves.moves[0], (Move{2, 0}));
    EXPECT_EQ(moves.moves[16], (Move{12, 2}));
    EXPECT_EQ(moves.moves[23], (Move{12, 22}));
}

TEST(MoveGeneration, EmptyCellsOnlyMoveWithACrystalAtOneEnd) {
    Board board = BoardFrom(
        ".0 .0 .0 .0 G1  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0");
    MoveList moves = LegalMoves(board);
    // Only cell 4 holds a crystal: it can be reached along row 0 from the middle
    // column and along column 4 from the middle row.
    ASSERT_EQ(moves.count, 2);
    EXPECT_EQ(moves.moves[0], (Move{2, 4}));
    EXPECT_EQ(moves.moves[1], (Move{14, 4}));

    // A colour-less cell counts as empty even when it has a size.
    board[4].color = kColorNone;
    board[4].size = kSizeLarge;
    EXPECT_TRUE(LegalMoves(board).empty());
}

TEST(MoveGeneration, ListsOfOtherLengthsHaveNoMoves) {
    EXPECT_TRUE(LegalMoves(CellList{}).empty());
    CellList full = ToCellList(FullBoard());
    EXPECT_EQ(LegalMoves(full).count, kMaxMoves);
    full.pop_back();
    EXPECT_TRUE(LegalMoves(full).empty());
}

}  // namespace
