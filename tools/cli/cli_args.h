// Small helpers shared by the CLI commands for reading their arguments.
#pragma once

#include <string>
#include <vector>

#include "engine/board.h"

// Board tokens from the given arguments; an argument may hold several tokens.
bool ParseBoardArgs(const std::vector<std::string>& args, size_t first, Board& board,
                    std::string& error);
