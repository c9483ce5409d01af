// Board geometry: 5 x 5 cells numbered row by row from the top-left, and the
// cross (middle row and middle column) whose crystals can be moved.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/crystals.h"

constexpr int kBoardSide = 5;
constexpr int kCellCount = kBoardSide * kBoardSide;
constexpr int kMiddleLine = 2;
constexpr int kCentreCell = kMiddleLine * kBoardSide + kMiddleLine;

// A full board, as the simulation works on it: a fixed array, so that copying
// one per simulated move costs no allocation.
using Board = std::array<crystals, kCellCount>;

// A cell as the simulation reads it: the crystal and its three flags, without
// the place on screen. The deeper search copies a board for every move it
// simulates, and a board of these is a fifth of a Board.
struct CompactCell {
    void Reset() {
        exploding = false;
        marked = false;
        size = kSizeNone;
        color = kColorNone;
    }
    bool HasCrystal() const { return color != kColorNone; }
    bool operator==(const CompactCell&) const = default;

    bool exploding = false;
    std::int8_t size = kSizeNone;
    bool refill = false;
    bool marked = false;
    std::int8_t color = kColorNone;
};
using CompactBoard = std::array<CompactCell, kCellCount>;

CompactBoard ToCompactBoard(const Board& board);

// A crystal's colour and size as one number, what a run compares; 0 for a
// cell that never runs (no colour or no size). Below kKindLimit.
template <typename Cell>
constexpr int KindOf(const Cell& cell) {
    if (cell.color == kColorNone || cell.size == kSizeNone) {
        return 0;
    }
    return cell.color * (kSizeLarge + 2) + cell.size + 1;
}
constexpr int kKindLimit = kColorVacated * (kSizeLarge + 2) + kSizeLarge + 2;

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
