// GameScreen: the Win32 side of the game window and game area search and of
// the screen read.
#include "screen/game_screen.h"

#include <shlwapi.h>

#include "engine/live_board.h"
#include "screen/pixels_win.h"
#include "screen/window_rules.h"
#include "state/captured_images.h"
#include "state/program_settings.h"
#include "state/shared_state.h"
#include "state/shared_state_win.h"

namespace {

// The confirmed game window: the one on which the game area was last seen.
HWND s_hGameWnd = nullptr;
RECT s_rcWindow = {};
RECT s_rcPrevWindow = {};
HWND s_hPrevGameWnd = nullptr;
DWORD s_dwWindowTick = 0;
bool s_bZoomResetPending = false;

PixelRect ToPixelRect(const RECT& rc) {
    return {rc.left, rc.top, rc.right, rc.bottom};
}

std::string ClassNameOf(HWND wnd) {
    char name[kMaxClassNameLength] = {};
    GetClassNameA(wnd, name, kMaxClassNameLength);
    return name;
}

WindowFacts FactsOf(HWND wnd) {
    WindowFacts facts;
    facts.visible = IsWindowVisible(wnd) != FALSE;
    facts.minimized = (GetWindowLongA(wnd, GWL_STYLE) & WS_MINIMIZE) != 0;
    char title[kMaxTitleLength + 1] = {};
    GetWindowTextA(wnd, title, kMaxTitleLength);
    facts.title = title;
    facts.className = ClassNameOf(wnd);
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    facts.outer = ToPixelRect(rc);
    return facts;
}

BOOL CALLBACK CollectCandidate(HWND wnd, LPARAM param) {
    if (IsCandidateWindow(FactsOf(wnd))) {
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(wnd);
    }
    return TRUE;
}

struct ChildSearch {
    const char* text;
    HWND found;
};

BOOL CALLBACK MatchChild(HWND wnd, LPARAM param) {
    auto* search = reinterpret_cast<ChildSearch*>(param);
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

void SendKey(WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = 0;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    input.ki.time = 0;
    input.ki.dwExtraInfo = 0;
    SendInput(1, &input, sizeof input);
}

constexpr WORD kKeyZero = 0x30;

// Ctrl+0: the browsers' zoom reset.
void SendZoomReset() {
    SendKey(VK_CONTROL, false);
    SendKey(kKeyZero, false);
    SendKey(kKeyZero, true);
    SendKey(VK_CONTROL, true);
}

}  // namespace

bool IsZoomResetPending() {
    return s_bZoomResetPending;
}

int ListCandidateWindows(std::vector<HWND>& list) {
    list.clear();
    EnumWindows(CollectCandidate, reinterpret_cast<LPARAM>(&list));
    return static_cast<int>(list.size());
}

HWND FindChildWindowByClass(HWND parent, const char* text) {
    ChildSearch search = {text, nullptr};
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

GameScreen::GameScreen() : m_reader(ResourceTemplates()) {}

GameScreen::GameScreen(TemplateSource& templates) : m_reader(templates) {}

GameScreen::~GameScreen() {
    DeleteSnapshot();
}

bool GameScreen::IsGameAreaKnown() const {
    return m_hGameWnd != nullptr && m_reader.Area().x != 0 && m_reader.Area().y != 0;
}

bool GameScreen::IsGameForeground() const {
    return IsGameAreaKnown() && GetForegroundWindow() == m_hGameWnd;
}

bool GameScreen::ActivateGameWindow() {
    return SetForegroundWindow(m_hGameWnd) != FALSE;
}

POINT GameScreen::GetGameAreaOrigin() const {
    return {m_reader.Area().x, m_reader.Area().y};
}

RECT GameScreen::GetElementRect(int element) const {
    const PixelRect& rc = m_reader.Elements()[element];
    return {rc.left, rc.top, rc.right, rc.bottom};
}

void GameScreen::LayoutElements() {
    RECT rc = {};
    GetWindowRect(m_hGameWnd, &rc);
    m_reader.LayoutElements(rc.right - rc.left, rc.bottom - rc.top);
}

bool GameScreen::FindGameWindow() {
    m_hGameWnd = nullptr;
    const HWND desktop = GetDesktopWindow();
    if (IsWindow(s_hGameWnd) && IsWindowVisible(s_hGameWnd) && !IsIconic(s_hGameWnd) &&
        s_hGameWnd != desktop) {
        m_hGameWnd = s_hGameWnd;
        return true;
    }
    const PixelPoint area = m_reader.Area();
    const bool areaKnown = !(area.x == 0 && area.y == 0);
    std::vector<HWND> candidates;
    ListCandidateWindows(candidates);
    for (HWND w : candidates) {
        if (w == g_hMainWnd || w == desktop || m_hGameWnd != nullptr) {
            continue;
        }
        m_hGameWnd = w;
        if (areaKnown && s_hGameWnd == nullptr) {
            // Confirmed when the old game area is visible on this window, not covered.
            const POINT point = WindowToScreen(w, area.x, area.y);
            if (GetTopLevelWindow(WindowFromPoint(point)) == w) {
                s_hGameWnd = w;
            }
        }
        if (areaKnown && s_hGameWnd != m_hGameWnd) {
            s_hGameWnd = nullptr;
            m_hGameWnd = nullptr;
            return false;
        }
    }
    return m_hGameWnd != nullptr;
}

bool GameScreen::FindGameArea() {
    // The user is busy with the mouse: look at nothing now.
    if (IsMouseButtonDown(false)) {
        return m_reader.IsAreaLocked();
    }
    if (!FindGameWindow()) {
        m_reader.LoseArea();
        return false;
    }
    GetWindowRect(m_hGameWnd, &s_rcWindow);
    if (WindowSizeChanged(ToPixelRect(s_rcWindow), ToPixelRect(s_rcPrevWindow))) {
        m_reader.ClearLock();
    }
    s_rcPrevWindow = s_rcWindow;
    if (m_hGameWnd != s_hPrevGameWnd) {
        m_reader.ClearLock();
        if (m_hGameWnd != nullptr) {
            s_bZoomResetPending = true;
            s_dwWindowTick = GetTickCount();
        }
    }

    if (IsZoomResetDue(s_bZoomResetPending, GetForegroundWindow() == m_hGameWnd, GetTickCount(),
                       s_dwWindowTick, g_bAutoPlay)) {
        s_bZoomResetPending = false;
        if (IsZoomResetBrowser(ClassNameOf(m_hGameWnd))) {
            SendZoomReset();
        }
    } else if (m_reader.HomeIconSeen() && m_hGameWnd != nullptr && IsWindow(m_hGameWnd) &&
               !g_bAutoPlay && IsChromeWindow(ClassNameOf(m_hGameWnd))) {
        const HWND page = FindChildWindowByClass(m_hGameWnd, kChromePageClass);
        if (page != nullptr) {
            RECT rcPage = {};
            RECT rcWnd = {};
            GetWindowRect(page, &rcPage);
            GetWindowRect(m_hGameWnd, &rcWnd);
            int cx = 0;
            int cy = 0;
            if (ChromeResizeSize(rcPage.right - rcPage.left, rcPage.bottom - rcPage.top,
                                 rcWnd.right - rcWnd.left, rcWnd.bottom - rcWnd.top, cx, cy)) {
                SetWindowPos(m_hGameWnd, nullptr, 0, 0, cx, cy,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
            }
        }
    }
    s_hPrevGameWnd = m_hGameWnd;

    // The snapshot, the search in it and the element layout all take the
    // window as it is now: a Chrome resize above has changed its size since
    // s_rcWindow was read, and only the next search clears the lock for that.
    RECT rcNow = {};
    GetWindowRect(m_hGameWnd, &rcNow);
    const int width = rcNow.right - rcNow.left;
    const int height = rcNow.bottom - rcNow.top;
    // Under the lock only what the search reads is copied from the screen.
    const std::vector<PixelRect> regions = m_reader.SearchRegions(width, height);
    m_bPartialSnapshot = !regions.empty();
    if (m_bPartialSnapshot) {
        CaptureWindowRegions(m_hGameWnd, regions);
    } else {
        CaptureWindowSnapshot(m_hGameWnd);
    }
    const bool found = m_reader.SearchGameArea(CurrentSnapshot(), width, height);
    SetSearchTolerance(0);
    return found;
}

std::string GameScreen::ReadBoard() {
    if (!FindGameArea()) {
        return g_strBoardTemplate;
    }
    if (!m_reader.HasLastText()) {
        m_reader.StartLastText(g_strBoardTemplate);
    }
    if (IsMouseButtonDown(false)) {
        return m_reader.LastText();
    }
    // The search found the screen: add what its classifier and pictures read.
    if (m_bPartialSnapshot &&
        !AddWindowRegions(m_hGameWnd, m_reader.ClassifyRegions(g_settings.m_bCompleteGames))) {
        CaptureWindowSnapshot(m_hGameWnd);
    }
    m_bPartialSnapshot = false;
    ReadEffects effects;
    const std::string text =
        m_reader.ClassifyScreen(CurrentSnapshot(), g_board, effects, g_settings.m_bCompleteGames);
    for (int i = 0; i < kElementCount; ++i) {
        if (effects.dropPicture[i]) {
            g_bmpElements[i].DeleteObject();
        }
    }
    if (effects.boardScreen) {
        const PixelRect rc = m_reader.BoardRect();
        CaptureBoard({rc.left, rc.top, rc.right, rc.bottom});
    }
    CaptureElementImages(text);
    return text;
}

void GameScreen::ReadCells() {
    m_reader.ReadCells(CurrentSnapshot(), g_board);
}

void GameScreen::CaptureBoard(const RECT& rc) {
    g_rcBoard = rc;
    HBITMAP bitmap = nullptr;
    CaptureRegion(m_hGameWnd, rc.left, rc.top, rc.right, rc.bottom, bitmap);
    g_bmpBoard.DeleteObject();
    g_bmpBoard.Attach(bitmap);
}

void GameScreen::CaptureElementImages(const std::string& text) {
    for (int i = 0; i < kElementCount && i < static_cast<int>(text.size()); ++i) {
        if (text[i] != kElementShown || g_bmpElements[i].HasBitmap()) {
            continue;
        }
        const RECT rc = GetElementRect(i);
        HBITMAP bitmap = nullptr;
        if (CaptureRegion(m_hGameWnd, rc.left, rc.top, rc.right, rc.bottom, bitmap)) {
            g_bmpElements[i].Attach(bitmap);
        }
    }
}
