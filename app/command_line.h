// The program's command line. The only switch is `--trace FILE` (or
// `--trace=FILE`), the diagnostics trace. A program started from a shortcut
// or the tray must never stop on its command line, so whatever else is there
// is collected, not refused.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    std::string tracePath;
    // Arguments that mean nothing to the program, and a --trace without its file.
    std::vector<std::string> ignored;
};

// args are the arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
