// Waiting, real input, the foreground and screen pictures for the Wine tests.
#include "tests/support/desktop.h"

#include <cstdlib>
#include <fstream>

#include "input/mouse_input_win.h"

namespace {

// Pauses that let Wine deliver one input event before the next.
constexpr DWORD kInputSettleMs = 60;
constexpr DWORD kClickHoldMs = 80;
// Short enough that both clicks fall within the system's 500 ms double-click time.
constexpr DWORD kDoubleClickHoldMs = 40;
constexpr int kBmpHeaderSize = 54;
constexpr unsigned kMaxTextLength = 4096;

void SendButton(DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

}  // namespace

bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= timeoutMs) {
            return done();
        }
        Sleep(pollMs);
    }
    return true;
}

void PumpMessages(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
}

POINT CursorPos() {
    POINT pt = {};
    GetCursorPos(&pt);
    return pt;
}

POINT CentreOf(const RECT& rc) {
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

void MoveCursor(POINT pt) {
    MoveMouseTo(pt.x, pt.y);
    Sleep(kInputSettleMs);
}

void PressPrimary() {
    SendButton(GetSystemMetrics(SM_SWAPBUTTON) ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
}

void ReleasePrimary() {
    SendButton(GetSystemMetrics(SM_SWAPBUTTON) ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
}

void ClickAt(POINT pt) {
    MoveCursor(pt);
    PressPrimary();
    Sleep(kClickHoldMs);
    ReleasePrimary();
    Sleep(kInputSettleMs);
}

void DoubleClickAt(POINT pt) {
    MoveCursor(pt);
    for (int i = 0; i < 2; ++i) {
        PressPrimary();
        Sleep(kDoubleClickHoldMs);
        ReleasePrimary();
        Sleep(kDoubleClickHoldMs);
    }
    Sleep(kInputSettleMs);
}

void SecondaryClickAt(POINT pt) {
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    MoveCursor(pt);
    SendButton(swapped ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN);
    Sleep(kClickHoldMs);
    SendButton(swapped ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP);
    Sleep(kInputSettleMs);
}

void PressKey(WORD virtualKey) {
    INPUT keys[2] = {};
    keys[0].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = virtualKey;
    keys[1] = keys[0];
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof keys[0]);
    Sleep(kInputSettleMs);
}

void TypeText(const std::string& text) {
    for (char ch : text) {
        INPUT keys[2] = {};
        keys[0].type = INPUT_KEYBOARD;
        keys[0].ki.wScan = static_cast<unsigned char>(ch);
        keys[0].ki.dwFlags = KEYEVENTF_UNICODE;
        keys[1] = keys[0];
        keys[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof keys[0]);
    }
    Sleep(kInputSettleMs);
}

bool BringToFront(HWND wnd) {
    for (int i = 0; i < 60 && GetForegroundWindow() != wnd; ++i) {
        SetForegroundWindow(wnd);
        Sleep(50);
    }
    return GetForegroundWindow() == wnd;
}

std::string TextOf(HWND wnd) {
    std::vector<char> text(kMaxTextLength, '\0');
    GetWindowTextA(wnd, text.data(), static_cast<int>(text.size()));
    return text.data();
}

std::string ClassOf(HWND wnd) {
    char name[256] = {};
    GetClassNameA(wnd, name, sizeof name);
    return name;
}

std::vector<HWND> WineTrayIcons() {
    std::vector<HWND> icons;
    const HWND tray = FindWindowA(kWineTrayClass, nullptr);
    if (tray == nullptr || !IsWindowVisible(tray)) {
        return icons;
    }
    for (HWND c = GetWindow(tray, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        if (IsWindowVisible(c) && ClassOf(c) == "__winex11_tray_icon") {
            icons.push_back(c);
        }
    }
    return icons;
}

Picture PictureOf(HDC dc, HBITMAP bitmap, int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.resize(static_cast<size_t>(width) * height);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    GetDIBits(dc, bitmap, 0, height, p.pixels.data(), &bi, DIB_RGB_COLORS);
    for (unsigned& px : p.pixels) {
        px &= 0xFFFFFF;
    }
    return p;
}

Picture CaptureScreen(const RECT& rc) {
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0) {
        return Picture{};
    }
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
    SelectObject(mem, old);
    Picture p = PictureOf(screen, bmp, width, height);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return p;
}

Picture CaptureWindow(HWND wnd) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    return CaptureScreen(rc);
}

Picture CaptureClient(HWND wnd) {
    RECT rc = {};
    GetClientRect(wnd, &rc);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return CaptureScreen(rc);
}

Picture LoadBmpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto get32 = [&](size_t at) {
        return static_cast<int>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                                static_cast<unsigned>(file[at + 3]) << 24);
    };
    if (file.size() < kBmpHeaderSize || file[0] != 'B' || file[1] != 'M' || file[28] != 24) {
        return Picture{};
    }
    Picture p;
    const int offset = get32(10);
    p.width = get32(18);
    const int height = get32(22);
    const bool bottomUp = height > 0;
    p.height = bottomUp ? height : -height;
    const int row = (p.width * 3 + 3) & ~3;
    if (file.size() < static_cast<size_t>(offset) + static_cast<size_t>(row) * p.height) {
        return Picture{};
    }
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const size_t src = offset + static_cast<size_t>(bottomUp ? p.height - 1 - y : y) * row;
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* px = &file[src + 3 * x];
            p.pixels[static_cast<size_t>(y) * p.width + x] = px[0] | px[1] << 8 | px[2] << 16;
        }
    }
    return p;
}

bool WriteBmpFile(const Picture& p, const std::string& path) {
    if (p.width == 0) {
        return false;
    }
    const int row = (p.width * 3 + 3) & ~3;
    const unsigned size = kBmpHeaderSize + static_cast<unsigned>(row) * p.height;
    std::vector<unsigned char> file(size, 0);
    auto put32 = [&](int at, unsigned v) {
        for (int i = 0; i < 4; ++i) {
            file[at + i] = static_cast<unsigned char>(v >> (8 * i));
        }
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, size);
    put32(10, kBmpHeaderSize);
    put32(14, 40);
    put32(18, static_cast<unsigned>(p.width));
    put32(22, static_cast<unsigned>(p.height));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const unsigned px = p.At(x, y);
            const size_t at = kBmpHeaderSize + static_cast<size_t>(p.height - 1 - y) * row + x * 3;
            file[at] = static_cast<unsigned char>(px);
            file[at + 1] = static_cast<unsigned char>(px >> 8);
            file[at + 2] = static_cast<unsigned char>(px >> 16);
        }
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

void SaveScreenshot(const Picture& p, const std::string& name) {
    const char* dir = std::getenv("TALLOWIN_SCREENS");
    if (dir == nullptr || *dir == '\0') {
        return;
    }
    WriteBmpFile(p, std::string(dir) + "\\" + name + ".bmp");
}

std::vector<POINT> FindSprite(const Picture& picture, const Picture& sprite, unsigned transparent) {
    std::vector<POINT> found;
    std::vector<POINT> solid;
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            if (sprite.At(x, y) != transparent) {
                solid.push_back({x, y});
            }
        }
    }
    if (solid.empty()) {
        return found;
    }
    for (int top = 0; top + sprite.height <= picture.height; ++top) {
        for (int left = 0; left + sprite.width <= picture.width; ++left) {
            bool all = true;
            for (const POINT& s : solid) {
                if (picture.At(left + s.x, top + s.y) != sprite.At(s.x, s.y)) {
                    all = false;
                    break;
                }
            }
            if (all) {
                found.push_back({left, top});
            }
        }
    }
    return found;
}
