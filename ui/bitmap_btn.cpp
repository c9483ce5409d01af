// The bitmap button: picture choice and hover rules are skin_layout's.
#include "ui/bitmap_btn.h"

#include <windowsx.h>

#include <string>

#include "ui/skin_layout.h"

namespace {

constexpr int kHelpCursorId = 106;
// The timer that checks where the cursor is while the hover holds the
// capture, and how often.
constexpr UINT_PTR kHoverCheckTimer = 1;
constexpr UINT kHoverCheckMs = 100;

HBITMAP LoadProgramBitmap(int id) {
    return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

}  // namespace

CBitmapBtn::~CBitmapBtn() {
    if (m_hCursor != nullptr) {
        DestroyCursor(m_hCursor);
    }
}

void CBitmapBtn::SetBitmaps(int normal, int hover, int pressed, int disabled) {
    m_bmpNormal.Reset(LoadProgramBitmap(normal));
    m_bmpHover.Reset(LoadProgramBitmap(hover));
    m_bmpPressed.Reset(LoadProgramBitmap(pressed));
    m_bmpDisabled.Reset(LoadProgramBitmap(disabled));
    m_bHover = 0;
    ReleaseCapture();
}

void CBitmapBtn::LoadHandCursor() {
    if (m_hCursor != nullptr) {
        return;
    }
    char dir[MAX_PATH] = {};
    const UINT n = GetWindowsDirectoryA(dir, MAX_PATH);
    if (n > 0 && n < MAX_PATH) {
        const std::string path = std::string(dir) + "\\winhlp32.exe";
        // Only its resources are wanted: mapped as data, no code of it runs.
        HMODULE module = LoadLibraryExA(path.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        if (module != nullptr) {
            HCURSOR cursor = LoadCursorA(module, MAKEINTRESOURCEA(kHelpCursorId));
            if (cursor != nullptr) {
                m_hCursor = CopyIcon(cursor);
            }
            FreeLibrary(module);
        }
    }
    if (m_hCursor == nullptr) {
        // The system's own hand where the help program or its cursor is missing.
        HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
        if (hand != nullptr) {
            m_hCursor = CopyIcon(hand);
        }
    }
}

void CBitmapBtn::PreSubclassWindow() {
    const LONG_PTR style = GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    // The default button starts in its hover picture.
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        m_bHover = 1;
    }
    SendMessageA(m_hWnd, BM_SETSTYLE, static_cast<WPARAM>((style & BS_TYPEMASK) | BS_OWNERDRAW),
                 TRUE);
    // The Tab key skips the buttons.
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, GetWindowLongPtrA(m_hWnd, GWL_STYLE) & ~WS_TABSTOP);
    LoadHandCursor();
}

bool CBitmapBtn::OnDrawItem(const DRAWITEMSTRUCT& item) {
    HBITMAP picture = nullptr;
    switch (ChooseButtonPicture((item.itemState & ODS_SELECTED) != 0, m_bHover != 0,
                                (item.itemState & ODS_DISABLED) != 0)) {
        case ButtonPicture::Pressed:
            picture = m_bmpPressed.Get();
            break;
        case ButtonPicture::Hover:
            picture = m_bmpHover.Get();
            break;
        case ButtonPicture::Disabled:
            picture = m_bmpDisabled.Get();
            break;
        case ButtonPicture::Normal:
            picture = m_bmpNormal.Get();
            break;
    }
    RECT rc = {};
    GetClientRect(m_hWnd, &rc);
    UniqueDc mem(CreateCompatibleDC(item.hDC));
    if (picture != nullptr) {
        SelectedObject selected(mem.Get(), picture);
        BitBlt(item.hDC, 0, 0, rc.right, rc.bottom, mem.Get(), 0, 0, SRCCOPY);
    }
    return true;
}

void CBitmapBtn::OnMouseMove(WPARAM wp, LPARAM lp) {
    HoverInput in;
    in.hover = m_bHover != 0;
    // The button as it was when the mouse moved, not as it is now.
    in.leftDown = (wp & MK_LBUTTON) != 0;
    in.holdsCapture = GetCapture() == m_hWnd;
    in.appActive = GetActiveWindow() != nullptr;
    in.hasParent = GetParent(m_hWnd) != nullptr;
    if (in.holdsCapture) {
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ClientToScreen(m_hWnd, &pt);
        const HWND under = WindowFromPoint(pt);
        in.pointOverNothing = under == nullptr;
        in.pointOverButton = under == m_hWnd;
    }
    const HoverResult out = OnButtonMouseMove(in);
    m_bHover = out.hover ? 1 : 0;
    if (out.takeCapture) {
        SetCapture(m_hWnd);
        SetTimer(m_hWnd, kHoverCheckTimer, kHoverCheckMs, nullptr);
    }
    if (out.redraw) {
        Invalidate();
    }
    if (out.releaseCapture) {
        ReleaseCapture();
    }
}

void CBitmapBtn::CheckHoverStillHere() {
    if (GetCapture() != m_hWnd) {
        KillTimer(m_hWnd, kHoverCheckTimer);
        return;
    }
    POINT pt = {};
    GetCursorPos(&pt);
    ScreenToClient(m_hWnd, &pt);
    // The same rule as a move of the mouse, with the primary button as it is now.
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    const bool down = (GetAsyncKeyState(swapped ? VK_RBUTTON : VK_LBUTTON) & 0x8000) != 0;
    OnMouseMove(down ? MK_LBUTTON : 0, MAKELPARAM(pt.x, pt.y));
    if (GetCapture() != m_hWnd) {
        KillTimer(m_hWnd, kHoverCheckTimer);
    }
}

LRESULT CBitmapBtn::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_TIMER:
            if (wp == kHoverCheckTimer) {
                CheckHoverStillHere();
                return 0;
            }
            return Default();
        case WM_MOUSEMOVE: {
            const LRESULT result = Default();
            OnMouseMove(wp, lp);
            return result;
        }
        case WM_CAPTURECHANGED:
            // A press takes the capture for the button itself: it tracks the
            // press through it, to the release. Another window taking it
            // ends the hover; the capture is that window's now, not ours to
            // release. Lit without it, the button would never see the mouse
            // leave.
            if (reinterpret_cast<HWND>(lp) != m_hWnd && m_bHover == 1) {
                m_bHover = 0;
                Invalidate();
            }
            return Default();
        case WM_KILLFOCUS: {
            const LRESULT result = Default();
            m_bHover = 0;
            Invalidate();
            return result;
        }
        case WM_SETCURSOR:
            if (m_hCursor != nullptr) {
                SetCursor(m_hCursor);
                return TRUE;
            }
            return FALSE;
        case WM_ERASEBKGND:
            return 0;
        default:
            return CWindow::WindowProc(msg, wp, lp);
    }
}
