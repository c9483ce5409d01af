// tallowin-cli: the portable core on the command line. Other tools read its
// output, so formats are fixed: JSON on standard output; on bad input one line
// on standard error and exit status 2, with nothing on standard output.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

constexpr int kCliOk = 0;
constexpr int kCliBadInput = 2;

// args excludes the program name.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
