// Dialogs driven with real input on their own thread, and window captures.
#include "tests/win/dialogs/dialog_driver.h"

#include <cstdlib>
#include <fstream>

namespace {

constexpr DWORD kPollMs = 20;
// After each piece of input, so that the dialog's thread has taken it.
constexpr DWORD kSettleMs = 120;
constexpr int kDragSteps = 8;
constexpr unsigned kMaxTextLength = 4096;

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void SendKey(WORD vk, WORD scan, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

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

Capture CaptureScreen(const RECT& rc) {
    Capture c;
    c.width = rc.right - rc.left;
    c.height = rc.bottom - rc.top;
    c.pixels.resize(static_cast<size_t>(c.width) * c.height);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, c.width, c.height);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, c.width, c.height, screen, rc.left, rc.top, SRCCOPY);
    SelectObject(mem, old);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = c.width;
    bi.bmiHeader.biHeight = -c.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    GetDIBits(screen, bmp, 0, c.height, c.pixels.data(), &bi, DIB_RGB_COLORS);
    for (unsigned& px : c.pixels) {
        px &= 0xFFFFFF;
    }
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return c;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& cond, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!cond()) {
        if (GetTickCount() - start >= timeoutMs) {
            return cond();
        }
        Sleep(kPollMs);
    }
    return true;
}

ModalDialog::ModalDialog(CDialogBase& dlg, const char* caption) {
    m_thread = std::thread([this, &dlg] {
        m_threadId = GetCurrentThreadId();
        m_result = dlg.DoModal(nullptr);
        m_bDone = true;
    });
    WaitUntil([this] { return m_threadId.load() != 0; });
    ThreadWindowSearch search = {caption, nullptr};
    WaitUntil([&] {
        EnumThreadWindows(m_threadId, &FindCaption, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    m_hWnd = search.found;
    if (m_hWnd != nullptr) {
        WaitUntil([this] {
            SetForegroundWindow(m_hWnd);
            return GetForegroundWindow() == m_hWnd;
        });
    }
}

ModalDialog::~ModalDialog() {
    // Whatever is open on the dialog's thread (a file dialog first) is cancelled.
    WaitUntil(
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
    WaitUntil(
        [&] {
            EnumThreadWindows(m_threadId, &FindCaption, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr && search.found != m_hWnd;
        },
        timeoutMs);
    return search.found != m_hWnd ? search.found : nullptr;
}

bool ModalDialog::WaitClosed(DWORD timeoutMs) {
    return WaitUntil([this] { return m_bDone.load(); }, timeoutMs);
}

void MoveMouse(POINT screen) {
    const int w = GetSystemMetrics(SM_CXSCREEN);
    const int h = GetSystemMetrics(SM_CYSCREEN);
    // Rounded to the nearest step of the 0..65535 scale, so the cursor lands on the pixel.
    const LONG dx = static_cast<LONG>((screen.x * 65535LL + (w - 1) / 2) / (w - 1));
    const LONG dy = static_cast<LONG>((screen.y * 65535LL + (h - 1) / 2) / (h - 1));
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy);
    Sleep(kSettleMs / 2);
}

void Click(POINT screen) {
    MoveMouse(screen);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(kSettleMs / 2);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Sleep(kSettleMs);
}

void ClickWindow(HWND wnd) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    Click(CentreOf(rc));
}

void Drag(POINT from, POINT to) {
    MoveMouse(from);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(kSettleMs);
    for (int i = 1; i <= kDragSteps; ++i) {
        MoveMouse(
            {from.x + (to.x - from.x) * i / kDragSteps, from.y + (to.y - from.y) * i / kDragSteps});
    }
    SendMouse(MOUSEEVENTF_LEFTUP);
    Sleep(kSettleMs);
}

void PressKey(WORD vk) {
    SendKey(vk, 0, 0);
    SendKey(vk, 0, KEYEVENTF_KEYUP);
    Sleep(kSettleMs);
}

void PressShiftKey(WORD vk) {
    SendKey(VK_SHIFT, 0, 0);
    SendKey(vk, 0, 0);
    SendKey(vk, 0, KEYEVENTF_KEYUP);
    SendKey(VK_SHIFT, 0, KEYEVENTF_KEYUP);
    Sleep(kSettleMs);
}

void TypeText(const std::string& text) {
    for (char ch : text) {
        const WORD unit = static_cast<unsigned char>(ch);
        SendKey(0, unit, KEYEVENTF_UNICODE);
        SendKey(0, unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
    }
    Sleep(kSettleMs);
}

POINT CentreOf(const RECT& rc) {
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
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

std::string ClassOf(HWND wnd) {
    char name[256] = {};
    GetClassNameA(wnd, name, sizeof name);
    return name;
}

std::string TextOf(HWND wnd) {
    std::vector<char> text(kMaxTextLength, '\0');
    GetWindowTextA(wnd, text.data(), static_cast<int>(text.size()));
    return text.data();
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

Capture CaptureWindow(HWND wnd) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    return CaptureScreen(rc);
}

Capture CaptureClient(HWND wnd) {
    RECT rc = {};
    GetClientRect(wnd, &rc);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return CaptureScreen(rc);
}

void SaveCapture(const Capture& c, const std::string& name) {
    const char* dir = std::getenv("TALLOWIN_SCREENS");
    if (dir == nullptr || *dir == '\0') {
        return;
    }
    const int row = (c.width * 3 + 3) & ~3;
    const unsigned size = 54 + static_cast<unsigned>(row) * c.height;
    std::vector<unsigned char> file(size, 0);
    auto put32 = [&](int at, unsigned v) {
        for (int i = 0; i < 4; ++i) {
            file[at + i] = static_cast<unsigned char>(v >> (8 * i));
        }
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<unsigned>(c.width));
    put32(22, static_cast<unsigned>(c.height));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const unsigned px = c.At(x, y);
            const size_t at = 54 + static_cast<size_t>(c.height - 1 - y) * row + x * 3;
            file[at] = static_cast<unsigned char>(px);
            file[at + 1] = static_cast<unsigned char>(px >> 8);
            file[at + 2] = static_cast<unsigned char>(px >> 16);
        }
    }
    std::ofstream(std::string(dir) + "\\" + name + ".bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}
