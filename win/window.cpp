// Subclassing: the object's address lives in a window property, the original
// procedure in the object.
#include "win/window.h"

namespace {

constexpr const char* kObjectProperty = "TallowinWindowObject";

}  // namespace

CWindow::~CWindow() {
    UnsubclassWindow();
}

CWindow* CWindow::FromHandle(HWND wnd) {
    return wnd != nullptr ? static_cast<CWindow*>(GetPropA(wnd, kObjectProperty)) : nullptr;
}

bool CWindow::SubclassWindow(HWND wnd) {
    if (wnd == nullptr || m_hWnd != nullptr || FromHandle(wnd) != nullptr) {
        return false;
    }
    m_hWnd = wnd;
    SetPropA(wnd, kObjectProperty, this);
    PreSubclassWindow();
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWindow::SubclassProc)));
    return m_pfnSuper != nullptr;
}

void CWindow::UnsubclassWindow() {
    if (m_hWnd == nullptr) {
        return;
    }
    if (IsWindow(m_hWnd)) {
        if (m_pfnSuper != nullptr) {
            SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        }
        RemovePropA(m_hWnd, kObjectProperty);
    }
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
}

LRESULT CWindow::WindowProc(UINT /*msg*/, WPARAM /*wp*/, LPARAM /*lp*/) {
    return Default();
}

LRESULT CWindow::Default() {
    return m_pfnSuper != nullptr ? CallWindowProcA(m_pfnSuper, m_hWnd, m_nMsg, m_wParam, m_lParam)
                                 : DefWindowProcA(m_hWnd, m_nMsg, m_wParam, m_lParam);
}

LRESULT CALLBACK CWindow::SubclassProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    CWindow* self = FromHandle(wnd);
    if (self == nullptr) {
        return DefWindowProcA(wnd, msg, wp, lp);
    }
    // Handlers may send messages to their own window: keep the outer message.
    const UINT prevMsg = self->m_nMsg;
    const WPARAM prevW = self->m_wParam;
    const LPARAM prevL = self->m_lParam;
    self->m_nMsg = msg;
    self->m_wParam = wp;
    self->m_lParam = lp;
    LRESULT result = 0;
    if (msg == WM_NCDESTROY) {
        // The window goes away: detach first so that the object never sees a dead handle.
        WNDPROC super = self->m_pfnSuper;
        self->UnsubclassWindow();
        result = super != nullptr ? CallWindowProcA(super, wnd, msg, wp, lp)
                                  : DefWindowProcA(wnd, msg, wp, lp);
        return result;
    }
    result = self->WindowProc(msg, wp, lp);
    self->m_nMsg = prevMsg;
    self->m_wParam = prevW;
    self->m_lParam = prevL;
    return result;
}
