// The live board: the crystals the screen reader last read, in cell order.
// Holds no cells (the game is not on its board screen, or the board was not
// readable) or exactly 25. Written by the screen reader on the user-interface
// thread only; the engine copies it and never writes it.
#pragma once

#include "engine/board.h"

extern CellList g_board;
