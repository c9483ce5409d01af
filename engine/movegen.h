// The legal moves of a board, in the order the search tries them.
#pragma once

#include <array>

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
// A list with no cells has no moves; neither has a list of any other length than 25.
MoveList LegalMoves(const CellList& cells);
bool IsLegalMove(const Board& board, Move move);
