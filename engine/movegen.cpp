// Move generation: a crystal on the cross moves along a line off the cross;
// the centre moves along either line of the cross.
#include "engine/movegen.h"

#include <cstddef>

namespace {

// A crystal on the cross moves along its row or column to a cell off the
// cross; the centre's moves may end anywhere on its lines.
constexpr bool IsMoveGeometry(int from, int to) {
    if (to == from || !IsOnCross(from)) {
        return false;
    }
    if (!SameRow(from, to) && !SameCol(from, to)) {
        return false;
    }
    return from == kCentreCell || !IsOnCross(to);
}

bool IsMoveShape(const Board& board, int from, int to) {
    return IsMoveGeometry(from, to) && (board[from].HasCrystal() || board[to].HasCrystal());
}

// Every move shape in the search's order (from, then to, ascending); a board
// keeps those with a crystal on either cell.
struct MoveShapes {
    std::array<Move, kMaxMoves> moves{};
    int count = 0;
};

constexpr MoveShapes AllMoveShapes() {
    MoveShapes shapes;
    for (int from = 0; from < kCellCount; ++from) {
        for (int to = 0; to < kCellCount; ++to) {
            if (IsMoveGeometry(from, to)) {
                shapes.moves[shapes.count++] = Move{from, to};
            }
        }
    }
    return shapes;
}

constexpr MoveShapes kMoveShapes = AllMoveShapes();
static_assert(kMoveShapes.count == kMaxMoves);

template <typename B>
MoveList LegalMovesOf(const B& board) {
    MoveList list;
    for (int i = 0; i < kMaxMoves; ++i) {
        const Move move = kMoveShapes.moves[i];
        if (board[move.from].HasCrystal() || board[move.to].HasCrystal()) {
            list.moves[list.count++] = move;
        }
    }
    return list;
}

}  // namespace

MoveList LegalMoves(const Board& board) { return LegalMovesOf(board); }
MoveList LegalMoves(const CompactBoard& board) { return LegalMovesOf(board); }

MoveList LegalMoves(const CellList& cells) {
    Board board;
    if (!ToBoard(cells, board)) {
        return MoveList{};
    }
    return LegalMoves(board);
}

PlayableCells CrystalCells(const CellList& cells) {
    PlayableCells playable = 0;
    for (std::size_t i = 0; i < cells.size() && i < static_cast<std::size_t>(kCellCount); ++i) {
        if (cells[i].HasCrystal()) {
            playable |= 1u << i;
        }
    }
    return playable;
}

bool IsLegalMove(const Board& board, Move move) {
    return IsOnBoard(move.from) && IsOnBoard(move.to) && IsMoveShape(board, move.from, move.to);
}
