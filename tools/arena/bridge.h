// Where the simulated game meets the engine: the game's board as the engine
// sees it, the game's own legal moves, and an engine move as the drag the
// game judges. The arena is the only place that links both.
#pragma once

#include <vector>

#include "engine/board.h"
#include "engine/movegen.h"
#include "engine/refill_draw.h"
#include "sim/rules.h"

// The game's crystals as the screen reader would hand them over: colour and
// size only, every simulation flag clear.
Board ToEngineBoard(const ksim::Grid& grid);

// Every move the game accepts, found by judging each drag of one or two cells
// from each cell of the cross; in the engine's move order.
std::vector<Move> GameLegalMoves();

// The game's verdict on dragging from `move.from` to `move.to`; the request is
// set only when accepted.
bool JudgeEngineMove(Move move, ksim::MoveRequest& request);

// The crystals the game will drop in, in its order: drawn from a copy of the
// game, whose random stream they advance. Only the bounds may read them.
class GameDraws final : public RefillDraws {
public:
    explicit GameDraws(const ksim::Game& game) : m_game(game) {}
    void Draw(int& color, int& size) override;

private:
    ksim::Game m_game;
};
