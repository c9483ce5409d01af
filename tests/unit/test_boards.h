// Helpers for building boards in tests from the board notation.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/board.h"

// Parses 25 notation tokens (white space and line breaks free); fails the test on error.
Board BoardFrom(const std::string& text);
std::string Text(const Board& board);

// A board text with "X" at the given positions and "." elsewhere.
std::string TextWith(std::initializer_list<int> shown);
