// The main window on monitors of different scales. The program is
// per-monitor aware, so that captures and input are in physical pixels
// everywhere; its skinned window is drawn in pixels too and keeps its start-up
// layout when it moves to a monitor of another scale.
#pragma once

#include <windows.h>

// WM_DPICHANGED, which older headers lack: the new scale in the high word of
// wParam (and a suggested window rectangle at lParam, which is not used).
constexpr UINT kDpiChangedMessage = 0x02E0;

// Turns off the dialog manager's rescaling of the window, its controls and
// their fonts on a change of scale (where the system has it).
void KeepLayoutOnDpiChange(HWND hDlg);

// On WM_DPICHANGED: the client area keeps its size, the frame takes the new
// scale's; the window stays where it is.
void KeepClientSizeAtDpi(HWND hWnd, UINT dpi);
