// The page of a browser window: the part that shows the web page, without the
// title bar, tabs and address bar, which tell what else the user has open. A
// bug report's picture shows the page and nothing else.
#pragma once

#include <windows.h>

// page is the browser's page area (a child window, whose whole rectangle is
// the page) or a top-level window (whose client area counts as the page).
// Screen coordinates, right and bottom exclusive, cut to the top-level
// window; empty when page is no window.
RECT PageRectOnScreen(HWND page);

// The top-level window that holds wnd (wnd itself when it is one).
HWND TopLevelOf(HWND wnd);
