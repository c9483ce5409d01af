// The desktop as the end-to-end tests use it: waiting for a condition, real
// mouse input (SendInput, as a user's hand would give it), the foreground,
// and pictures captured from the screen.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Polls done every pollMs until it holds or timeoutMs have passed; its last answer.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs = 20);

POINT CursorPos();
POINT CentreOf(const RECT& rc);
// The cursor to a screen point, with a pause for the system to deliver it.
void MoveCursor(POINT pt);
// The primary button down or up where the cursor is.
void PressPrimary();
void ReleasePrimary();
// A click at a screen point: move there, press, hold briefly, release.
void ClickAt(POINT pt);
// The same with the secondary button (the one that opens context menus).
void SecondaryClickAt(POINT pt);
// One key pressed and released, as typed on the keyboard.
void PressKey(WORD virtualKey);

// SetForegroundWindow until the window is in front (a few seconds at most).
bool BringToFront(HWND wnd);

// Pixels as 0x00RRGGBB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned> pixels;
    unsigned At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The screen's pixels in rc (screen coordinates, right and bottom exclusive).
Picture CaptureScreen(const RECT& rc);
// A 24-bit .bmp file; an empty picture when it cannot be read.
Picture LoadBmpFile(const std::string& path);
// Writes the picture as a 24-bit .bmp file; false when it cannot.
bool WriteBmpFile(const Picture& picture, const std::string& path);
// Writes the picture as name.bmp into the folder TALLOWIN_SCREENS names, when set.
void SaveScreenshot(const Picture& picture, const std::string& name);

// Every place (top-left) where all pixels of sprite that are not transparent
// appear exactly in picture.
std::vector<POINT> FindSprite(const Picture& picture, const Picture& sprite,
                              unsigned transparent = 0xFFFFFF);
