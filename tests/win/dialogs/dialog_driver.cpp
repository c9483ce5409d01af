// Dialogs driven with real input on their own thread, and window captures.
#include "tests/win/dialogs/dialog_driver.h"

namespace {

struct ThreadWindowSearch {
    const char* caption;
    HWND found;
};

BOOL CALLBACK FindCaption(HWND wnd, LPARAM lp) {
    auto* search = reinterpret_cast<ThreadWindowSearch*>(lp);
    if (IsWindowVisible(wnd) && TextOf(wnd) == search->caption) {
        search->found = wnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CloseOne(HWND wnd, LPARAM) {
    PostMessageA(wnd, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

}  // namespace

ModalDialog::ModalDialog(CDialogBase& dlg, const char* caption) {
    m_thread = std::thread([this, &dlg] {
        m_threadId = GetCurrentThreadId();
        m_result = dlg.DoModal(nullptr);
        m_bDone = true;
    });
    WaitFor([this] { return m_threadId.load() != 0; });
    ThreadWindowSearch search = {caption, nullptr};
    WaitFor([&] {
        EnumThreadWindows(m_threadId, &FindCaption, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    m_hWnd = search.found;
    if (m_hWnd != nullptr) {
        WaitFor([this] {
            SetForegroundWindow(m_hWnd);
            return GetForegroundWindow() == m_hWnd;
        });
    }
}

ModalDialog::~ModalDialog() {
    // Whatever is open on the dialog's thread (a file dialog first) is cancelled.
    WaitFor(
        [this] {
            if (m_bDone) {
                return true;
            }
            EnumThreadWindows(m_threadId, &CloseOne, 0);
            return false;
        },
        10000);
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

HWND ModalDialog::WaitForThreadWindow(const char* caption, DWORD timeoutMs) const {
    ThreadWindowSearch search = {caption, nullptr};
    WaitFor(
        [&] {
            EnumThreadWindows(m_threadId, &FindCaption, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr && search.found != m_hWnd;
        },
        timeoutMs);
    return search.found != m_hWnd ? search.found : nullptr;
}

bool ModalDialog::WaitClosed(DWORD timeoutMs) {
    return WaitFor([this] { return m_bDone.load(); }, timeoutMs);
}

void MoveMouse(POINT screen) {
    MoveCursor(screen);
}

bool ClickWindow(HWND wnd, const std::function<bool()>& done,
                 const std::function<bool()>& unchanged, Activation activation) {
    return ClickAndWait(AtCentre(wnd, activation), done, unchanged);
}

RECT ClientRectOf(HWND dialog, HWND child) {
    RECT rc = {};
    GetWindowRect(child, &rc);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

RECT DialogUnits(HWND dialog, int x, int y, int cx, int cy) {
    // Corner and size are converted apart, as the dialog manager does when
    // it makes the controls: the far edge then rounds as theirs does.
    RECT rc = {x, y, cx, cy};
    MapDialogRect(dialog, &rc);
    return {rc.left, rc.top, rc.left + rc.right, rc.top + rc.bottom};
}

std::vector<HWND> ChildrenOf(HWND dialog) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        children.push_back(c);
    }
    return children;
}

bool TextFits(HWND control) {
    const std::string text = TextOf(control);
    const std::string cls = ClassOf(control);
    const LONG style = static_cast<LONG>(GetWindowLongPtrA(control, GWL_STYLE));
    const LONG kind = style & BS_TYPEMASK;
    const bool checkBox = cls == "Button" && (kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX);
    RECT client = {};
    GetClientRect(control, &client);
    // The box and the gap before a check box's text.
    const int leading = checkBox ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0;
    HDC dc = GetDC(control);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    RECT need = {0, 0, client.right - leading, 0};
    const UINT wrap = cls == "Static" ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_NOPREFIX | wrap);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // A pixel of slack: the last glyph's advance may end in blank space.
    constexpr int kSlack = 1;
    return need.bottom <= client.bottom && leading + need.right <= client.right + kSlack;
}
