// The pictures the screen reader keeps for the board display: the board with
// the rectangle it was taken from, and one picture per screen element (index =
// board-text position). User-interface thread only.
#pragma once

#include <windows.h>

#include <array>

#include "state/board_text.h"
#include "win/trans_bmp.h"

extern CTransBmp g_bmpBoard;
extern RECT g_rcBoard;  // right and bottom inclusive
extern std::array<CTransBmp, kBoardTextLength> g_bmpElements;
