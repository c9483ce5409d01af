// What one read of the game's screen saw: the board text, the crystals with
// their places and the screen's code. The settle rule compares reads, the
// search takes the text and the cells, and the input driver presses only on
// what the read it was planned on saw.
#pragma once

#include <string>

#include "engine/board.h"
#include "engine/board_text.h"

// Screen codes the anchors give; 0 until the first anchor is found.
constexpr int kScreenNone = 0;
constexpr int kScreenBoard = 13;

struct ScreenRead {
    std::string text = EmptyBoardText();
    // The crystals in cell order: none (not the board screen, or the board
    // was not readable) or exactly 25.
    CellList board;
    int screen = kScreenNone;

    // The board screen without readable crystals: they moved since the read
    // before (or it was the first look).
    bool BoardMoving() const { return screen == kScreenBoard && board.empty(); }
};
