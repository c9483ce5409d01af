// The main window's handle.
#include "app/shared_state_win.h"

HWND g_hMainWnd = nullptr;
