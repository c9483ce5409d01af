// Where the simulated game's buttons appear on the screen while its window
// stands at a given place, from the game's own layout.
#pragma once

#include <windows.h>

// The screen rectangle (right and bottom exclusive) of the first button of a
// screen of the game whose window covers gameRect (right and bottom exclusive).
RECT GameButtonOnScreen(const RECT& gameRect, int screenCode);
// The board cell (0 to 24) under a point given in the game window's own
// coordinates (from its outer top-left corner) while the window covers
// gameRect; -1 when no cell is there.
int GameCellAt(const RECT& gameRect, POINT inWindow);
