// The input driver's Win32 side: INPUT_MOUSE records, the sleeps of an
// action, and PlayMoves with its message-pumping waits between codes.
#include "screen/mouse_input_win.h"

#include "screen/game_screen.h"
#include "screen/pixels_win.h"
#include "state/program_settings.h"
#include "state/shared_state.h"

namespace {

SentActionObserver s_pfnSentActionObserver = nullptr;

UINT SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.mouseData = 0;
    input.mi.dwFlags = flags;
    input.mi.time = 0;
    input.mi.dwExtraInfo = 0;
    return SendInput(1, &input, sizeof input);
}

bool ButtonsSwapped() {
    return GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

void SleepMs(int ms) {
    if (ms > 0) {
        Sleep(static_cast<DWORD>(ms));
    }
}

// A random screen point of a target, false for a target without area.
bool PickScreenPoint(HWND wnd, const TargetRect& rc, POINT& pt) {
    const int rndX = MouseRnd();
    const int rndY = MouseRnd();
    PixelPoint p;
    if (!PickPointInRect(rc, rndX, rndY, p)) {
        return false;
    }
    pt = {p.x, p.y};
    ClientPointToScreen(wnd, pt);
    return true;
}

void MoveTo(POINT pt) {
    MoveMouseTo(pt.x, pt.y);
}

// The screen point shows the window itself, not a window over it: one that
// opened over the game after its picture was taken must not get the game's
// press.
bool ReachesWindow(HWND wnd, POINT pt) {
    const HWND hit = WindowFromPoint(pt);
    return hit != nullptr && GetAncestor(hit, GA_ROOT) == GetAncestor(wnd, GA_ROOT);
}

}  // namespace

void SetSentActionObserver(SentActionObserver observer) {
    s_pfnSentActionObserver = observer;
}

UINT MoveMouseTo(int x, int y) {
    const PixelPoint abs =
        AbsoluteMouseCoords(x, y, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return SendMouse(kMouseMoveAbsolute, abs.x, abs.y);
}

void ClientPointToScreen(HWND wnd, POINT& pt) {
    RECT rcWindow = {};
    GetWindowRect(wnd, &rcWindow);
    POINT corner = {rcWindow.left, rcWindow.top};
    ClientToScreen(wnd, &pt);
    ScreenToClient(wnd, &corner);
    pt.x += corner.x;
    pt.y += corner.y;
}

bool ClickInRect(HWND wnd, int left, int top, int right, int bottom, int button, bool restoreCursor,
                 bool doubleClick, int restoreDelay, int prePressDelay, int holdTime,
                 POINT* pressed) {
    const ButtonFlags flags = ClickButtonFlags(button, ButtonsSwapped());
    const int rndX = MouseRnd();
    const int rndY = MouseRnd();
    PixelPoint p;
    const bool hasPoint = PickPointInRect({left, top, right, bottom}, rndX, rndY, p);
    if (!IsWindow(wnd)) {
        return false;
    }
    if (!hasPoint) {
        return true;
    }
    POINT saved = {};
    if (restoreCursor) {
        GetCursorPos(&saved);
    }
    POINT pt = {p.x, p.y};
    ClientPointToScreen(wnd, pt);
    if (!ReachesWindow(wnd, pt)) {
        return true;
    }
    if (pressed != nullptr) {
        *pressed = pt;
    }
    MoveTo(pt);
    SleepMs(prePressDelay);
    const int presses = doubleClick ? 2 : 1;
    for (int i = 0; i < presses; ++i) {
        if (i > 0) {
            SleepMs(kDoubleClickPause);
        }
        SendMouse(flags.down);
        SleepMs(holdTime + MouseRnd() % kHoldJitter);
        SendMouse(flags.up);
    }
    if (restoreCursor) {
        SleepMs(restoreDelay);
        MoveTo(saved);
    }
    return true;
}

bool DragBetweenRects(HWND wnd, const RECT& from, const RECT& to, int button, bool restoreCursor,
                      int restoreDelay, int releaseDelay, int prePressDelay, int inBetweenFlag,
                      int afterPressDelay, POINT (*pressed)[2]) {
    const ButtonFlags flags = DragButtonFlags(button, ButtonsSwapped());
    if (!IsWindow(wnd)) {
        return false;
    }
    POINT saved = {};
    if (restoreCursor) {
        GetCursorPos(&saved);
    }
    POINT a = {};
    POINT b = {};
    if (!PickScreenPoint(wnd, {from.left, from.top, from.right, from.bottom}, a) ||
        !PickScreenPoint(wnd, {to.left, to.top, to.right, to.bottom}, b) ||
        !ReachesWindow(wnd, a) || !ReachesWindow(wnd, b)) {
        return true;
    }
    if (pressed != nullptr) {
        (*pressed)[0] = a;
        (*pressed)[1] = b;
    }
    MoveTo(a);
    SleepMs(prePressDelay);
    SendMouse(flags.down);
    SleepMs(afterPressDelay);
    const std::vector<PixelPoint> path = DragPath({a.x, a.y}, {b.x, b.y}, inBetweenFlag);
    for (size_t i = 0; i < path.size(); ++i) {
        MoveMouseTo(path[i].x, path[i].y);
        SleepMs(i + 1 == path.size() ? kDragArrivePause : kDragStepPause);
    }
    SleepMs(releaseDelay + kDragReleaseExtra + MouseRnd() % kHoldJitter);
    SendMouse(flags.up);
    if (restoreCursor) {
        SleepMs(restoreDelay);
        MoveTo(saved);
    }
    return true;
}

bool GameScreen::PlayMoves(const MoveCodes& moves) {
    if (!IsGameAreaKnown() || IsMouseButtonDown(false) || moves.empty()) {
        return true;
    }
    for (size_t i = 0; i < moves.size(); ++i) {
        // Gathered again for every code: the wait below lets timers change them.
        MoveContext ctx;
        ctx.autoPlay = g_bAutoPlay;
        ctx.alwaysPlayAgain = g_settings.m_bAlwaysPlayAgain;
        ctx.playHintMode = g_bPlayHintMode;
        ctx.gameForeground = IsGameForeground();
        RECT rc = {};
        GetWindowRect(m_hGameWnd, &rc);
        ctx.windowWidth = rc.right - rc.left;
        ctx.windowHeight = rc.bottom - rc.top;
        ctx.movePoints[0] = GetMovePoint(0);
        ctx.movePoints[1] = GetMovePoint(1);
        ctx.elements = m_reader.Elements().data();
        ctx.elementCount = static_cast<int>(m_reader.Elements().size());

        const MoveAction action = PlanMoveCode(moves[i], ctx);
        if (action.kind == MoveActionKind::Stop) {
            return true;
        }
        auto rect = [](const TargetRect& t) { return RECT{t.left, t.top, t.right, t.bottom}; };
        SentAction sent;
        sent.start = std::chrono::steady_clock::now();
        sent.code = moves[i];
        sent.kind = action.kind;
        sent.count = action.count;
        if (action.kind == MoveActionKind::Drag) {
            sent.targets[0] = action.targets[0];
            sent.targets[1] = action.targets[1];
            DragBetweenRects(m_hGameWnd, rect(action.targets[0]), rect(action.targets[1]),
                             kButtonPrimary, true, action.restoreDelays[0], kDragReleaseDelay,
                             kDragPrePressDelay, kDragInBetween, 0, &sent.pressed);
        } else if (action.kind == MoveActionKind::Click) {
            for (int k = 0; k < action.count && k < 2; ++k) {
                const TargetRect& t = action.targets[k];
                sent.targets[k] = t;
                ClickInRect(m_hGameWnd, t.left, t.top, t.right, t.bottom, kButtonPrimary, true,
                            false, action.restoreDelays[k], 0, kClickHold, &sent.pressed[k]);
            }
        }
        if (s_pfnSentActionObserver != nullptr &&
            (action.kind == MoveActionKind::Drag || action.kind == MoveActionKind::Click)) {
            s_pfnSentActionObserver(sent);
        }
        if (i + 1 < moves.size()) {
            WaitWithMessages(static_cast<UINT>(g_settings.m_nPlaySpeed * kPlaySpeedUnitMs));
        }
    }
    return true;
}
