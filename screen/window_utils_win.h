// The small window, waiting and mouse-button helpers that the game window
// search, the input driver and the main window share.
#pragma once

#include <windows.h>

// A window-coordinate point (from the outer top-left corner) on the screen.
POINT WindowToScreen(HWND wnd, int x, int y);
HWND GetTopLevelWindow(HWND wnd);
// The first descendant whose class name contains text, without regard to case.
HWND FindChildWindowByClass(HWND parent, const char* text);
// The same among the visible descendants only and, when at is given, only
// one whose window rectangle holds that screen point. A browser keeps a
// page window for each tab and hides all but the one it shows.
HWND FindVisibleChildByClass(HWND parent, const char* text, const POINT* at = nullptr);
// Dispatches every message waiting for this thread.
void PumpMessages();
// Waits ms milliseconds while dispatching this thread's messages, so that
// windows stay responsive.
void WaitWithMessages(UINT ms);
// The primary (right false) or secondary button is held down now; with the
// buttons swapped the primary one is the physical right button.
bool IsMouseButtonDown(bool right);
// Which virtual key is the primary or secondary button.
int MouseButtonKey(bool right, bool swapped);
