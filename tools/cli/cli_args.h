// Small helpers shared by the CLI commands for reading their arguments.
#pragma once

#include <string>
#include <vector>

#include "engine/board.h"

struct CliArgs {
    std::vector<std::string> options;     // arguments that start with "--"
    std::vector<std::string> positional;  // everything else, in order
};

CliArgs SplitArgs(const std::vector<std::string>& args);

// "--name VALUE" as "--name=VALUE" for the named options, so that both
// spellings reach the command alike.
std::vector<std::string> JoinOptionValues(const std::vector<std::string>& args,
                                          const std::vector<std::string>& names);

// Takes an option out of the list if present.
bool TakeFlag(std::vector<std::string>& options, const std::string& name);

// Whole-string decimal integer.
bool ParseInt(const std::string& text, int& value);

// Board tokens from the given arguments; an argument may hold several tokens.
bool ParseBoardArgs(const std::vector<std::string>& args, size_t first, Board& board,
                    std::string& error);
