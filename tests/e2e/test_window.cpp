// Test windows on their own threads.
#include "tests/e2e/test_window.h"

#include <condition_variable>

namespace {

bool IsMouseMessage(UINT msg) {
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
           (msg >= WM_NCMOUSEMOVE && msg <= WM_NCXBUTTONDBLCLK) || msg == WM_MOUSEACTIVATE;
}

bool IsKeyMessage(UINT msg) {
    return msg >= WM_KEYFIRST && msg <= WM_KEYLAST;
}

}  // namespace

RECT ScreenRectForDecoy() {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) - 1};
}

RECT SecondScreenRectForDecoy() {
    RECT found = {};
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM param) -> BOOL {
            MONITORINFO info = {};
            info.cbSize = sizeof info;
            if (GetMonitorInfoA(monitor, &info) && (info.dwFlags & MONITORINFOF_PRIMARY) == 0) {
                *reinterpret_cast<RECT*>(param) = info.rcMonitor;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found.bottom > found.top) {
        --found.bottom;
    }
    return found;
}

TestWindow::TestWindow(const TestWindowOptions& options) {
    std::mutex ready;
    std::condition_variable created;
    bool done = false;
    m_thread = std::thread([&, options] {
        Run(options);
        {
            std::lock_guard<std::mutex> lock(ready);
            done = true;
        }
        created.notify_one();
        if (m_hWnd == nullptr) {
            return;
        }
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    });
    std::unique_lock<std::mutex> lock(ready);
    created.wait(lock, [&] { return done; });
}

TestWindow::~TestWindow() {
    if (m_hWnd != nullptr) {
        PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    }
    m_thread.join();
}

void TestWindow::Run(const TestWindowOptions& options) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &TestWindow::Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    wc.lpszClassName = options.className.c_str();
    // Each window paints its own colour; the class may exist from an earlier test.
    RegisterClassA(&wc);
    const DWORD style = WS_POPUP | (options.title.empty() ? 0 : WS_CAPTION);
    const DWORD exStyle =
        (options.activate ? 0 : WS_EX_NOACTIVATE) | (options.topmost ? WS_EX_TOPMOST : 0);
    const RECT& rc = options.rect;
    m_colour = options.colour;
    m_hWnd = CreateWindowExA(exStyle, options.className.c_str(), options.title.c_str(), style,
                             rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, nullptr,
                             nullptr, wc.hInstance, this);
    if (m_hWnd == nullptr) {
        return;
    }
    ShowWindow(m_hWnd, options.activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    if (options.bottom) {
        SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    UpdateWindow(m_hWnd);
}

LRESULT CALLBACK TestWindow::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
        SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (self != nullptr && (IsMouseMessage(msg) || IsKeyMessage(msg))) {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        (IsMouseMessage(msg) ? self->m_mouse : self->m_keys).push_back({msg, wp, lp});
    }
    switch (msg) {
        case WM_ERASEBKGND: {
            RECT rc;
            GetClientRect(wnd, &rc);
            HBRUSH brush = CreateSolidBrush(self != nullptr ? self->m_colour : RGB(0, 0, 0));
            FillRect(reinterpret_cast<HDC>(wp), &rc, brush);
            DeleteObject(brush);
            return 1;
        }
        case WM_MOUSEACTIVATE:
            return (GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE) ? MA_NOACTIVATE
                                                                         : MA_ACTIVATE;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(wnd, msg, wp, lp);
    }
}

std::vector<ReceivedMessage> TestWindow::MouseMessages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mouse;
}

std::vector<ReceivedMessage> TestWindow::ButtonMessages() const {
    std::vector<ReceivedMessage> out;
    for (const ReceivedMessage& m : MouseMessages()) {
        if (m.message != WM_MOUSEMOVE && m.message != WM_NCMOUSEMOVE &&
            m.message != WM_MOUSEHOVER && m.message != WM_NCMOUSEHOVER) {
            out.push_back(m);
        }
    }
    return out;
}

std::vector<ReceivedMessage> TestWindow::KeyMessages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_keys;
}

void TestWindow::ClearMessages() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mouse.clear();
    m_keys.clear();
}

std::string TestWindow::DescribeMouseMessages() const {
    std::string out;
    for (const ReceivedMessage& m : MouseMessages()) {
        char line[64];
        wsprintfA(line, "msg 0x%04X at (%d, %d); ", m.message, static_cast<short>(LOWORD(m.lParam)),
                  static_cast<short>(HIWORD(m.lParam)));
        out += line;
    }
    return out;
}
