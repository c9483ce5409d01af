// The main window's handle.
#include "state/shared_state_win.h"

HWND g_hMainWnd = nullptr;
