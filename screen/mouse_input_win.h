// Synthetic mouse input to a window with SendInput: clicks and drags at
// random points of small targets given in window coordinates, with the
// cursor put back afterwards. The decisions are in mouse_input.h.
#pragma once

#include <windows.h>

#include "screen/mouse_input.h"

// False only when the window no longer exists. A target without area sends nothing.
bool ClickInRect(HWND wnd, int left, int top, int right, int bottom, int button, bool restoreCursor,
                 bool doubleClick, int restoreDelay, int prePressDelay, int holdTime);
bool DragBetweenRects(HWND wnd, const RECT& from, const RECT& to, int button, bool restoreCursor,
                      int restoreDelay, int releaseDelay, int prePressDelay, int inBetweenFlag,
                      int afterPressDelay);
// One absolute move to the screen point (x, y) of the primary display; the
// result of SendInput.
UINT MoveMouseTo(int x, int y);
// A window-coordinate point (from the outer top-left corner) to a screen point.
void ClientPointToScreen(HWND wnd, POINT& pt);
