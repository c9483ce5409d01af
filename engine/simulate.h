// Playing one move on a private board until it rests, counting its points.
// Pure: it touches no screen or shared state, and the "five in a row"
// setting comes in as a parameter, so any thread may run it.
#pragma once

#include "engine/board.h"
#include "engine/movegen.h"
#include "engine/refill_draw.h"

enum class LineDirection { Row, Column };

// Points of a merge by the new size it gives; a new size of 4 means "explode later".
constexpr int kPointsMedium = 5;
constexpr int kPointsLarge = 15;
// Bonus for the first run of a move; five in a row earns far more when the user plays for it.
constexpr int kRunBonus = 3;
constexpr int kFiveInARowBonus = 500;
constexpr int kFiveInARowLength = 5;

// Rotates the row or column of a legal move so that the crystal at from ends at to.
void RotateLine(Board& board, int from, int to);
void RotateLine(CompactBoard& board, int from, int to);

// Length of the unbroken run of start's colour and size through start along a line,
// 0 when start has no colour or no size. Marks the run when asked. Sets overlap
// (never clears it) when any cell of the run was already marked.
int CountRun(Board& board, int start, LineDirection dir, bool mark, bool& overlap);

// Plays the cascade after RotateLine until the board rests; returns the move's
// points. fiveInARow is the setting as the caller's search started with it.
int ResolveMove(Board& board, Move move, bool fiveInARow);
// The same on a compact board: the same rules, for the deeper search.
int ResolveMove(CompactBoard& board, Move move, bool fiveInARow);

// The same cascade as the game plays it: every cell emptied is refilled at
// once with a crystal from draws, and the cascade goes on with it.
int ResolveMoveDrawingRefills(Board& board, Move move, bool fiveInARow, RefillDraws& draws);
int ResolveMoveDrawingRefills(CompactBoard& board, Move move, bool fiveInARow,
                              RefillDraws& draws);

// Drops crystals into removed cells, then empties and flags the cells that stay empty.
void Collapse(Board& board);

// Whether, looking up from cell, an unrecognised empty cell (not a refill) comes
// before the top of the board. Such a cell lets crystals fall diagonally below it.
bool IsColumnBlockedAbove(const Board& board, int cell);

// Grows the 3 x 3 blocks of exploding crystals and marks them; returns the points.
int Explode(Board& board);
