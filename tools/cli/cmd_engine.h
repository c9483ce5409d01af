// Engine commands of tallowin-cli.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/cli/cli.h"

int CmdMoves(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CmdSimulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CmdSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
