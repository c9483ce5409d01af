// The engine's forecast of one move: its own simulation of the cascade, with
// the points counted as the game counts them (the run bonus is the search's
// preference, not points the game awards).
#pragma once

#include "engine/board.h"
#include "engine/movegen.h"

struct Prediction {
    int points = 0;
    // The board the engine expects; cells the game refills are empty with
    // `refill` set.
    Board board{};
};

// Plays a legal move on a copy of board with the engine's simulation, five in
// a row off.
Prediction PredictMove(const Board& board, Move move);
