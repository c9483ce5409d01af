#include "tests/unit/test_boards.h"

#include <gtest/gtest.h>

#include "engine/notation.h"

Board BoardFrom(const std::string& text) {
    Board board;
    std::string error;
    EXPECT_TRUE(ParseBoard(text, board, error)) << error;
    return board;
}

std::string Text(const Board& board) { return FormatBoard(board); }
