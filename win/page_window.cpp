// The page of a browser window.
#include "win/page_window.h"

RECT PageRectOnScreen(HWND page) {
    RECT rc = {};
    if (page == nullptr || !IsWindow(page)) {
        return rc;
    }
    const HWND top = TopLevelOf(page);
    if (page == top) {
        GetClientRect(page, &rc);
        MapWindowPoints(page, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    } else {
        GetWindowRect(page, &rc);
    }
    RECT outer = {};
    GetWindowRect(top, &outer);
    RECT cut = {};
    IntersectRect(&cut, &rc, &outer);
    return cut;
}

HWND TopLevelOf(HWND wnd) {
    const HWND root = GetAncestor(wnd, GA_ROOT);
    return root != nullptr ? root : wnd;
}
