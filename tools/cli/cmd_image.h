// Image commands of tallowin-cli: what the program sees in a screenshot of
// the game window, and the pixel primitives on their own.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/cli/cli.h"

int CmdRead(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CmdChecksum(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CmdCount(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CmdFind(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
