// Owners of GDI handles and icons: each deletes or releases its handle when it
// goes out of scope, so no drawing path can leak one.
#pragma once

#include <windows.h>

// A device context from CreateCompatibleDC or CreateDC.
class UniqueDc {
public:
    explicit UniqueDc(HDC dc = nullptr) : m_hDc(dc) {}
    ~UniqueDc() {
        if (m_hDc != nullptr) {
            DeleteDC(m_hDc);
        }
    }
    UniqueDc(const UniqueDc&) = delete;
    UniqueDc& operator=(const UniqueDc&) = delete;
    HDC Get() const { return m_hDc; }

private:
    HDC m_hDc;
};

// A window's device context from GetDC or GetWindowDC.
class WindowDc {
public:
    WindowDc(HWND wnd, HDC dc) : m_hWnd(wnd), m_hDc(dc) {}
    static WindowDc Client(HWND wnd) { return WindowDc(wnd, GetDC(wnd)); }
    static WindowDc Whole(HWND wnd) { return WindowDc(wnd, GetWindowDC(wnd)); }
    ~WindowDc() {
        if (m_hDc != nullptr) {
            ReleaseDC(m_hWnd, m_hDc);
        }
    }
    WindowDc(WindowDc&& other) noexcept : m_hWnd(other.m_hWnd), m_hDc(other.m_hDc) {
        other.m_hDc = nullptr;
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return m_hDc; }

private:
    HWND m_hWnd;
    HDC m_hDc;
};

// The paint DC of one WM_PAINT, from BeginPaint to EndPaint.
class PaintDc {
public:
    explicit PaintDc(HWND wnd) : m_hWnd(wnd) { BeginPaint(wnd, &m_ps); }
    ~PaintDc() { EndPaint(m_hWnd, &m_ps); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC Get() const { return m_ps.hdc; }

private:
    HWND m_hWnd;
    PAINTSTRUCT m_ps = {};
};

// A pen, brush, bitmap or font.
template <class Handle>
class GdiObject {
public:
    explicit GdiObject(Handle h = nullptr) : m_h(h) {}
    ~GdiObject() { Reset(); }
    GdiObject(GdiObject&& other) noexcept : m_h(other.Release()) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle Get() const { return m_h; }
    Handle Release() {
        Handle h = m_h;
        m_h = nullptr;
        return h;
    }
    void Reset(Handle h = nullptr) {
        if (m_h != nullptr) {
            DeleteObject(m_h);
        }
        m_h = h;
    }

private:
    Handle m_h;
};

using UniqueBitmap = GdiObject<HBITMAP>;
using UniqueFont = GdiObject<HFONT>;

// An icon from LoadImage or CreateIcon (not a shared one from LoadIcon).
class UniqueIcon {
public:
    explicit UniqueIcon(HICON icon = nullptr) : m_hIcon(icon) {}
    ~UniqueIcon() {
        if (m_hIcon != nullptr) {
            DestroyIcon(m_hIcon);
        }
    }
    UniqueIcon(const UniqueIcon&) = delete;
    UniqueIcon& operator=(const UniqueIcon&) = delete;
    HICON Get() const { return m_hIcon; }

private:
    HICON m_hIcon;
};

// Selects an object into a DC for the scope's life and puts the old one back.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : m_hDc(dc), m_hOld(SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (m_hOld != nullptr) {
            SelectObject(m_hDc, m_hOld);
        }
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC m_hDc;
    HGDIOBJ m_hOld;
};
