// The desktop as the Wine tests use it: waiting for a condition, pumping a
// thread's messages, real mouse and keyboard input (SendInput, as a user's
// hand would give it), the foreground, windows' texts, and pictures captured
// from the screen or read from files.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Polls done every pollMs until it holds or timeoutMs have passed; its last answer.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = 5000, DWORD pollMs = 20);
// Dispatches the calling thread's messages for ms milliseconds.
void PumpMessages(DWORD ms);

POINT CursorPos();
POINT CentreOf(const RECT& rc);
// The cursor to a screen point, with a pause for the system to deliver it.
void MoveCursor(POINT pt);
// The primary button down or up where the cursor is.
void PressPrimary();
void ReleasePrimary();
// A click at a screen point: move there, press, hold briefly, release.
void ClickAt(POINT pt);
// Two clicks there in quick succession, well within the double-click time:
// the system makes the second one a double click.
void DoubleClickAt(POINT pt);
// The same with the secondary button (the one that opens context menus).
void SecondaryClickAt(POINT pt);
// One key pressed and released, as typed on the keyboard.
void PressKey(WORD virtualKey);
// Characters typed as Unicode keystrokes.
void TypeText(const std::string& text);

// SetForegroundWindow until the window is in front (a few seconds at most).
bool BringToFront(HWND wnd);

std::string TextOf(HWND wnd);
std::string ClassOf(HWND wnd);

// The tray icons Wine shows, when no desktop shell takes them, as child
// windows of a small tray window of its own (hidden when it holds none).
constexpr char kWineTrayClass[] = "__winex11_standalone_tray";
std::vector<HWND> WineTrayIcons();

// Pixels as 0x00RRGGBB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned> pixels;
    unsigned At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A bitmap's pixels, read through dc.
Picture PictureOf(HDC dc, HBITMAP bitmap, int width, int height);
// The screen's pixels in rc (screen coordinates, right and bottom exclusive).
Picture CaptureScreen(const RECT& rc);
// The screen under a window's rectangle (frame and all), or under its client area.
Picture CaptureWindow(HWND wnd);
Picture CaptureClient(HWND wnd);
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
