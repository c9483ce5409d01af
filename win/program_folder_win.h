// The folder of the running program (the .exe, not this library): where the
// help page, the settings file and the reports folder lie.
#pragma once

#include <string>

// Without a trailing backslash; empty when the module name has none.
std::string ProgramFolder();
