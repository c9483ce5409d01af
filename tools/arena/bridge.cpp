// Converting boards and moves between the simulated game and the engine.
#include "tools/arena/bridge.h"

#include <algorithm>

namespace {

struct ColorPair {
    char game;
    int engine;
};

constexpr ColorPair kColors[] = {
    {'G', kColorGreen},
    {'Y', kColorYellow},
    {'B', kColorBlue},
};

// A drag is rotated at most this many cells either way.
constexpr int kMaxDragCells = 2;

int EngineColor(char game) {
    for (const ColorPair& pair : kColors) {
        if (pair.game == game) {
            return pair.engine;
        }
    }
    return kColorNone;
}

}  // namespace

Board ToEngineBoard(const ksim::Grid& grid) {
    Board board{};
    for (int c = 0; c < kCellCount; ++c) {
        const ksim::Cell& cell = grid[c];
        if (!cell.HasCrystal()) {
            continue;
        }
        board[c].color = EngineColor(cell.color);
        board[c].size = board[c].color != kColorNone ? cell.size : kSizeNone;
    }
    return board;
}

std::vector<Move> GameLegalMoves() {
    std::vector<Move> moves;
    for (int from = 0; from < ksim::kCells; ++from) {
        for (int dy = -kMaxDragCells; dy <= kMaxDragCells; ++dy) {
            for (int dx = -kMaxDragCells; dx <= kMaxDragCells; ++dx) {
                if (dx != 0 && dy != 0) {
                    continue;
                }
                const ksim::DragVerdict verdict = ksim::JudgeDrag(from, dx, dy);
                if (verdict.accepted) {
                    moves.push_back(Move{verdict.move.from, verdict.move.to});
                }
            }
        }
    }
    std::sort(moves.begin(), moves.end(),
              [](Move a, Move b) { return a.from != b.from ? a.from < b.from : a.to < b.to; });
    return moves;
}

bool JudgeEngineMove(Move move, ksim::MoveRequest& request) {
    if (!IsOnBoard(move.from) || !IsOnBoard(move.to)) {
        return false;
    }
    const int dx = ColOf(move.to) - ColOf(move.from);
    const int dy = RowOf(move.to) - RowOf(move.from);
    // A drag along a line only; the game would read a slanted one as one of the two.
    if (dx != 0 && dy != 0) {
        return false;
    }
    const ksim::DragVerdict verdict = ksim::JudgeDrag(move.from, dx, dy);
    if (!verdict.accepted || verdict.move.to != move.to) {
        return false;
    }
    request = verdict.move;
    return true;
}

void GameDraws::Draw(int& color, int& size) {
    const ksim::Cell cell = m_game.RandomCrystal();
    color = EngineColor(cell.color);
    size = cell.size;
}
