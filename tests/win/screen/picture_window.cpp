// Real windows for the Win32 tests.
#include "tests/win/screen/picture_window.h"

#include "image/image_buffer_win.h"
#include "win/window_utils_win.h"
#include "win/gdi.h"

namespace {

void Register(const std::string& className) {
    WNDCLASSA wc = {};
    if (GetClassInfoA(GetModuleHandleA(nullptr), className.c_str(), &wc)) {
        return;
    }
    wc.lpfnWndProc = PictureWindow::Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    wc.lpszClassName = className.c_str();
    RegisterClassA(&wc);
}

PictureWindow* OwnerOf(HWND wnd) {
    for (HWND w = wnd; w != nullptr; w = GetParent(w)) {
        if (auto* owner = reinterpret_cast<PictureWindow*>(GetWindowLongPtrA(w, GWLP_USERDATA))) {
            return owner;
        }
    }
    return nullptr;
}

}  // namespace

LRESULT CALLBACK PictureWindow::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    PictureWindow* self = OwnerOf(wnd);
    if (msg == WM_PAINT && self != nullptr) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        // A child shows the part of the picture under it.
        POINT offset = {0, 0};
        MapWindowPoints(wnd, self->m_hWnd, &offset, 1);
        RECT rc;
        GetClientRect(wnd, &rc);
        UniqueDc memory(CreateCompatibleDC(dc));
        SelectedObject selected(memory.Get(), self->m_hPicture);
        BitBlt(dc, 0, 0, rc.right, rc.bottom, memory.Get(), offset.x, offset.y, SRCCOPY);
        EndPaint(wnd, &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND) {
        return 1;
    }
    if (msg == WM_KEYDOWN && self != nullptr) {
        const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        self->m_strKeys += (ctrl ? "c" : "") + std::to_string(static_cast<int>(wp)) + " ";
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

PictureWindow::PictureWindow(const std::string& className, const std::string& title, int x, int y,
                             const ImageBuffer& picture) {
    Register(className);
    m_hPicture = BitmapFromImage(picture);
    m_hWnd =
        CreateWindowExA(0, className.c_str(), title.c_str(), WS_POPUP, x, y, picture.GetWidth(),
                        picture.GetHeight(), nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    UpdateWindow(m_hWnd);
    Settle();
}

PictureWindow::~PictureWindow() {
    DestroyWindow(m_hWnd);
    DeleteObject(m_hPicture);
    Settle(50);
}

HWND PictureWindow::AddChild(const std::string& className, int x, int y, int w, int h) {
    Register(className);
    HWND child = CreateWindowExA(0, className.c_str(), "", WS_CHILD | WS_VISIBLE, x, y, w, h,
                                 m_hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
    UpdateWindow(child);
    Settle();
    return child;
}

void PictureWindow::SetPicture(const ImageBuffer& picture) {
    DeleteObject(m_hPicture);
    m_hPicture = BitmapFromImage(picture);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();
}

void Settle(unsigned ms) {
    WaitWithMessages(ms);
}

bool BringToFront(HWND wnd) {
    for (int i = 0; i < 20; ++i) {
        SetForegroundWindow(wnd);
        Settle(50);
        if (GetForegroundWindow() == wnd) {
            return true;
        }
    }
    return false;
}

void PressMouse(DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
    Settle(100);
}
