// The engine's forecast of a move, in the game's points.
#include "tools/arena/prediction.h"

#include "engine/simulate.h"

Prediction PredictMove(const Board& board, Move move) {
    Prediction p;
    p.board = board;
    RotateLine(p.board, move.from, move.to);
    const int value = ResolveMove(p.board, move, false);
    // Any run sets the bonus, and a cascade scores nothing without a run.
    p.points = value >= kRunBonus ? value - kRunBonus : value;
    return p;
}
