// The pictures the screen reader keeps for the board display and the bug
// report: the board with the rectangle it was taken from, and one picture per
// screen element (index = board-text position). The game screen owns them and
// lends them out read-only; user-interface thread only.
#pragma once

#include <windows.h>

#include <array>

#include "engine/board_text.h"
#include "win/trans_bmp.h"

struct CapturedImages {
    CTransBmp m_bmpBoard;
    RECT m_rcBoard = {0, 0, 0, 0};  // right and bottom inclusive
    std::array<CTransBmp, kBoardTextLength> m_bmpElements;
};
