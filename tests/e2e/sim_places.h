// Where the simulated game's buttons and cells appear on the screen while its
// window stands at kGameRect, from the game's own layout.
#pragma once

#include <windows.h>

// The screen rectangle (right and bottom exclusive) of the first button of a
// screen of the game.
RECT GameButtonOnScreen(int screenCode);
