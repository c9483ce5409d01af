// Real top-level windows for the Win32 tests: a borderless window of any class
// name showing a picture, optionally with a child of another class, so that
// what is captured from the screen is known to the pixel.
#pragma once

#include <windows.h>

#include <string>

#include "image/image_buffer.h"

class PictureWindow {
public:
    // Shows picture at (x, y) in its own size; title may be empty.
    PictureWindow(const std::string& className, const std::string& title, int x, int y,
                  const ImageBuffer& picture);
    ~PictureWindow();
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    HWND Get() const { return m_hWnd; }
    // A child of the given class covering (x, y, w, h) of the window; it shows
    // the same picture, so the window looks the same.
    HWND AddChild(const std::string& className, int x, int y, int w, int h);
    void SetPicture(const ImageBuffer& picture);
    // Keys the window received: virtual-key codes with "c" before those
    // pressed while Ctrl was down, e.g. "c48 ".
    const std::string& Keys() const { return m_strKeys; }

    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    HWND m_hWnd = nullptr;
    HBITMAP m_hPicture = nullptr;
    std::string m_strKeys;
};

// Lets Wine and the X server catch up: pumps messages for ms milliseconds.
void Settle(unsigned ms = 150);
// One synthetic mouse-button event (MOUSEEVENTF_LEFTDOWN and the like), then a pause.
void PressMouse(DWORD flags);
// Brings a window to the front and waits until it is there.
bool BringToFront(HWND wnd);
