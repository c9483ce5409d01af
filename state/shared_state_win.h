// The program's own main window, which the game window search never takes
// for the game. Set once by the main window's initialisation.
#pragma once

#include <windows.h>

extern HWND g_hMainWnd;
