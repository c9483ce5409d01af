// The legal moves of a board, in the order the search tries them.
#pragma once

#include <array>
#include <cstdint>

#include "engine/board.h"

struct Move {
    int from;  // cell of the dragged crystal
    int to;    // cell where it ends
};

inline bool operator==(Move a, Move b) { return a.from == b.from && a.to == b.to; }

// Each of the ten rows and columns of the cross rotates one or two steps either way.
constexpr int kMaxMoves = 40;

// A fixed-capacity list, so that generating moves inside the search allocates nothing.
struct MoveList {
    std::array<Move, kMaxMoves> moves{};
    int count = 0;

    const Move* begin() const { return moves.data(); }
    const Move* end() const { return moves.data() + count; }
    bool empty() const { return count == 0; }
};

MoveList LegalMoves(const Board& board);
MoveList LegalMoves(const CompactBoard& board);

// The cells a move may start or end on, one bit per cell index. The program
// plays only a move whose two cells it read as crystals (a cell read as none
// is covered by something, a notice say), so its searches choose their first
// move among those; a board given whole has every cell playable.
using PlayableCells = std::uint32_t;
constexpr PlayableCells kAllCellsPlayable = (1u << kCellCount) - 1;
constexpr bool IsPlayable(PlayableCells cells, Move move) {
    return ((cells >> move.from) & 1u) != 0 && ((cells >> move.to) & 1u) != 0;
}
// The cells read as crystals.
PlayableCells CrystalCells(const CellList& cells);
// A list with no cells has no moves; neither has a list of any other length than 25.
MoveList LegalMoves(const CellList& cells);
bool IsLegalMove(const Board& board, Move move);
