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

CompactBoard ToCompactBoard(const Board& board) {
    CompactBoard compact;
    for (int i = 0; i < kCellCount; ++i) {
        const crystals& cell = board[i];
        compact[i].exploding = cell.exploding;
        compact[i].size = static_cast<std::int8_t>(cell.size);
        compact[i].refill = cell.refill;
        compact[i].marked = cell.marked;
        compact[i].color = static_cast<std::int8_t>(cell.color);
    }
    return compact;
}
