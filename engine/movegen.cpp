// Move generation: a crystal on the cross moves along a line off the cross;
// the centre moves along either line of the cross.
#include "engine/movegen.h"

#include <cstddef>

namespace {

bool IsMoveShape(const Board& board, int from, int to) {
    if (to == from || !IsOnCross(from)) {
        return false;
    }
    if (!SameRow(from, to) && !SameCol(from, to)) {
        return false;
    }
    if (from != kCentreCell && IsOnCross(to)) {
        return false;
    }
    return board[from].HasCrystal() || board[to].HasCrystal();
}

}  // namespace

MoveList LegalMoves(const Board& board) {
    MoveList list;
    for (int from = 0; from < kCellCount; ++from) {
        if (!IsOnCross(from)) {
            continue;
        }
        for (int to = 0; to < kCellCount; ++to) {
            if (IsMoveShape(board, from, to)) {
                list.moves[list.count++] = Move{from, to};
            }
        }
    }
    return list;
}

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
