// Window, waiting and mouse-button helpers.
#include "screen/window_utils_win.h"

#include <shlwapi.h>

POINT WindowToScreen(HWND wnd, int x, int y) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    return {x + rc.left, y + rc.top};
}

HWND GetTopLevelWindow(HWND wnd) {
    if (wnd == nullptr) {
        return nullptr;
    }
    const HWND desktop = GetDesktopWindow();
    for (HWND parent = GetParent(wnd); parent != nullptr && parent != desktop;
         parent = GetParent(wnd)) {
        wnd = parent;
    }
    return wnd;
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void WaitWithMessages(UINT ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        PumpMessages();
        Sleep(1);
    }
}

int MouseButtonKey(bool right, bool swapped) {
    // The primary button is the left one unless the buttons are swapped.
    return (right != swapped) ? VK_RBUTTON : VK_LBUTTON;
}

bool IsMouseButtonDown(bool right) {
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    return (GetAsyncKeyState(MouseButtonKey(right, swapped)) & 0x8000) != 0;
}

namespace {

struct ChildSearch {
    const char* text;
    HWND found;
    bool visibleOnly = false;
    const POINT* at = nullptr;
};

BOOL CALLBACK MatchChild(HWND wnd, LPARAM param) {
    auto* search = reinterpret_cast<ChildSearch*>(param);
    if (search->visibleOnly && !IsWindowVisible(wnd)) {
        return TRUE;
    }
    if (search->at != nullptr) {
        RECT rc = {};
        GetWindowRect(wnd, &rc);
        if (!PtInRect(&rc, *search->at)) {
            return TRUE;
        }
    }
    char name[256] = {};
    if (GetClassNameA(wnd, name, sizeof name) == 0 || name[0] == 0) {
        return TRUE;
    }
    if (StrStrIA(name, search->text) != nullptr) {
        search->found = wnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindChildWindowByClass(HWND parent, const char* text) {
    ChildSearch search = {text, nullptr};
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindVisibleChildByClass(HWND parent, const char* text, const POINT* at) {
    ChildSearch search = {text, nullptr, true, at};
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
