// Helpers for building boards in tests from the board notation.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/movegen.h"
#include "engine/search.h"

// Parses 25 notation tokens (white space and line breaks free); fails the test on error.
Board BoardFrom(const std::string& text);
std::string Text(const Board& board);

// A board text with "X" at the given positions and "." elsewhere.
std::string TextWith(std::initializer_list<int> shown);

// A path's cells, for comparing with a list.
std::vector<int> ToVector(const MovePath& path);
// Plays the move on the board (five in a row off) and gives its points.
int PointsOfMove(Board& board, Move move);
