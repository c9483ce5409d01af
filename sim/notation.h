// The simulator's reading and writing of the board notation that tallowin-cli
// uses: 25 tokens, each a colour character (. G Y B), a size digit 0-3 and
// optional flags x r m. Its own code, so the game never borrows the program's.
#pragma once

#include <string>
#include <string_view>

#include "sim/rules.h"

namespace ksim {

// False with a one-line reason for anything but 25 well-formed tokens.
bool ParseGrid(std::string_view text, Grid& grid, std::string& error);
// Colour and size of each cell, as a board reader would see them.
std::string FormatGrid(const Grid& grid);

}  // namespace ksim
