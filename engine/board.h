// Board geometry: 5 x 5 cells numbered row by row from the top-left, and the
// cross (middle row and middle column) whose crystals can be moved.
#pragma once

#include <array>
#include <vector>

#include "engine/crystals.h"

constexpr int kBoardSide = 5;
constexpr int kCellCount = kBoardSide * kBoardSide;
constexpr int kMiddleLine = 2;
constexpr int kCentreCell = kMiddleLine * kBoardSide + kMiddleLine;

// A full board, as the simulation works on it: a fixed array, so that copying
// one per simulated move costs no allocation.
using Board = std::array<crystals, kCellCount>;

// The live board and the engine's copies of it: no cells, or 25 in index order.
using CellList = std::vector<crystals>;

constexpr int CellIndex(int row, int col) { return row * kBoardSide + col; }
constexpr int RowOf(int cell) { return cell / kBoardSide; }
constexpr int ColOf(int cell) { return cell % kBoardSide; }
constexpr bool IsOnBoard(int cell) { return cell >= 0 && cell < kCellCount; }
constexpr bool IsOnCross(int cell) {
    return RowOf(cell) == kMiddleLine || ColOf(cell) == kMiddleLine;
}
constexpr bool SameRow(int a, int b) { return RowOf(a) == RowOf(b); }
constexpr bool SameCol(int a, int b) { return ColOf(a) == ColOf(b); }

// Whether b lies in the 3 x 3 block centred on a (a itself included).
constexpr bool InBlock(int a, int b) {
    int dr = RowOf(a) - RowOf(b);
    int dc = ColOf(a) - ColOf(b);
    return dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1;
}

// Copies a list of 25 cells into a board; false for any other length.
bool ToBoard(const CellList& cells, Board& board);
CellList ToCellList(const Board& board);
