#include "tests/unit/test_boards.h"

#include <gtest/gtest.h>

#include "engine/notation.h"
#include "engine/simulate.h"
#include "engine/board_text.h"

Board BoardFrom(const std::string& text) {
    Board board;
    std::string error;
    EXPECT_TRUE(ParseBoard(text, board, error)) << error;
    return board;
}

std::string Text(const Board& board) { return FormatBoard(board); }

std::string TextWith(std::initializer_list<int> shown) {
    std::string text(kBoardTextLength, kElementHidden);
    for (int p : shown) {
        text[p] = kElementShown;
    }
    return text;
}

std::vector<int> ToVector(const MovePath& path) {
    std::vector<int> cells;
    for (int i = 0; i < path.size(); ++i) {
        cells.push_back(path[i]);
    }
    return cells;
}

int PointsOfMove(Board& board, Move move) {
    RotateLine(board, move.from, move.to);
    return ResolveMove(board, move, false);
}
