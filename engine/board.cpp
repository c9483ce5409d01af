// Conversions between the live board list and the fixed board the simulation uses.
#include "engine/board.h"

#include <algorithm>

bool ToBoard(const CellList& cells, Board& board) {
    if (cells.size() != board.size()) {
        return false;
    }
    std::copy(cells.begin(), cells.end(), board.begin());
    return true;
}

CellList ToCellList(const Board& board) { return CellList(board.begin(), board.end()); }
