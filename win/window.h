// A window of our own class hierarchy: a C++ object bound to an HWND by
// subclassing, whose virtual WindowProc sees every message first and passes
// what it leaves alone to the window's original procedure (Default). Owner
// draw requests that a dialog receives are handed back to the control's
// object (OnDrawItem), so a control draws itself.
#pragma once

#include <windows.h>

// Invalidates a window for repainting; nothing for a null handle, which the
// system would take as the whole screen (a control not bound yet, or gone).
inline void InvalidateWindow(HWND wnd, const RECT* rc, bool erase) {
    if (wnd != nullptr) {
        InvalidateRect(wnd, rc, erase ? TRUE : FALSE);
    }
}

class CWindow {
public:
    CWindow() = default;
    virtual ~CWindow();
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // Binds this object to an existing window (PreSubclassWindow runs first).
    bool SubclassWindow(HWND wnd);
    bool SubclassDlgItem(int id, HWND parent) { return SubclassWindow(GetDlgItem(parent, id)); }
    // Gives the window its own procedure back.
    void UnsubclassWindow();
    // The object bound to a window, or null.
    static CWindow* FromHandle(HWND wnd);

    void Invalidate(bool erase = true) const { InvalidateWindow(m_hWnd, nullptr, erase); }

    // An owner-draw request for this control, sent by its dialog. True when drawn.
    virtual bool OnDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }

protected:
    virtual void PreSubclassWindow() {}
    // The message handler; the default leaves every message to Default().
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // The original procedure on the message being handled.
    LRESULT Default();

    HWND m_hWnd = nullptr;

private:
    static LRESULT CALLBACK SubclassProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

    WNDPROC m_pfnSuper = nullptr;
    UINT m_nMsg = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
};
