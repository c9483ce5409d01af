// The pixel primitives on the game window: one capture of the window per
// search (the snapshot: the whole window, or under the lock only the regions
// the reader names), and every test of that search cut from it. Also the
// small window, waiting and mouse-button helpers that the game window search,
// the input driver and the play controller share. User-interface thread only.
#pragma once

#include <windows.h>

#include <vector>

#include "screen/screen_reader.h"

// Copies the window's outer rectangle from the screen, with whatever covers
// it, and makes it the snapshot. False when the copy failed.
bool CaptureWindowSnapshot(HWND wnd);
// Copies only these window rectangles from the screen into a snapshot of the
// window's size, black elsewhere: a read under the lock needs no more, and a
// copy from the screen costs by the pixel. False when the copy failed.
bool CaptureWindowRegions(HWND wnd, const std::vector<PixelRect>& regions);
// Copies more rectangles into the snapshot the last CaptureWindowRegions
// made; false when there is none of the window's present size.
bool AddWindowRegions(HWND wnd, const std::vector<PixelRect>& regions);
// The snapshot as the portable reader sees it (empty before the first capture).
const Snapshot& CurrentSnapshot();
void DeleteSnapshot();

// For the desktop window a screen rectangle from the screen; for any other
// window a window rectangle cut from the snapshot, black outside it. The
// caller deletes the bitmap.
bool CaptureRegion(HWND wnd, int left, int top, int right, int bottom, HBITMAP& bitmap);

int CountColor(HWND wnd, COLORREF colour, int left, int top, int right, int bottom, int tolerance);
DWORD RegionChecksum(HWND wnd, int left, int top, int right, int bottom);
// Template searches with the tolerance of SetSearchTolerance; found is the
// match's centre in window coordinates and stays as it was when none.
bool FindBitmap(HWND wnd, UINT id, POINT& found, int left, int top, int right, int bottom);
bool FindBitmapFuzzy(HWND wnd, UINT id, POINT& found, int left, int top, int right, int bottom,
                     int percent);
// Callers set it before their searches and back to 0 when done.
void SetSearchTolerance(int tolerance);
int GetSearchTolerance();

// A template from the program's bitmap resources; the caller deletes it.
HBITMAP LoadBitmapResource(UINT id);
// The program's templates, read from its resources once each.
TemplateSource& ResourceTemplates();

POINT WindowToScreen(HWND wnd, int x, int y);
HWND GetTopLevelWindow(HWND wnd);
bool IsPointInWindow(HWND wnd, int x, int y);
void PumpMessages();
void WaitWithMessages(UINT ms);
// The primary (right false) or secondary button is held down now; with the
// buttons swapped the primary one is the physical right button.
bool IsMouseButtonDown(bool right);
// Which virtual key is the primary or secondary button.
int MouseButtonKey(bool right, bool swapped);
