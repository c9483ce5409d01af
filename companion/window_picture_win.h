// A picture of the game's page as the screen shows it, and 24-bit .bmp files.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/gdi.h"

struct WindowPicture {
    UniqueBitmap bitmap;  // empty when there was nothing to take
    // Which window it was and why there is no picture, for the report.
    std::string strWindow;
    // What the program saw in the window when the report began (seen.json,
    // seen.png); empty when it told nothing.
    std::string strSeenJson;
    std::vector<unsigned char> seenPng;
};

// Takes the picture now: the outer rectangle of the page's top-level window,
// with whatever covers it, black everywhere but the page (page_window.h). No
// page (no game was found), one that no longer exists, a minimised window or
// one without size gives no bitmap.
WindowPicture CaptureWindowPicture(HWND page);

// Writes the bitmap as a 24-bit, bottom-up .bmp file. False with
// GetLastError set when the file cannot be written.
bool WriteBitmapFile(const std::string& path, HBITMAP bitmap);

// Creates or replaces a file with these bytes. False with GetLastError set.
bool WriteWholeFile(const std::string& path, const void* data, size_t size);
