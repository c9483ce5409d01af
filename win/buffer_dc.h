// An off-screen surface for one WM_PAINT: everything drawn through it lands
// in a memory bitmap that reaches the window in one copy, without flicker.
#pragma once

#include <windows.h>

class CBufferDC {
public:
    explicit CBufferDC(HWND wnd);
    ~CBufferDC();
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    // The surface to draw on: the memory DC, or the paint DC when none could be made.
    HDC GetSafeHdc() const { return m_hMemDc != nullptr ? m_hMemDc : m_ps.hdc; }
    operator HDC() const { return GetSafeHdc(); }
    const RECT& GetClientRect() const { return m_rcClient; }

private:
    HWND m_hWnd;
    PAINTSTRUCT m_ps = {};
    RECT m_rcClient = {};
    HDC m_hMemDc = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
};
