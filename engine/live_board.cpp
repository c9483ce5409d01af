// The process-wide live board.
#include "engine/live_board.h"

CellList g_board;
