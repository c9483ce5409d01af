// The input driver's Win32 side: INPUT_MOUSE records and the sleeps of an
// action.
#include "screen/mouse_input_win.h"

#include "screen/window_rules.h"
#include "screen/window_utils_win.h"

namespace {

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

// True when the fence refuses pt; the observer hears why.
bool Refused(HWND wnd, POINT pt, bool afterPress, const FenceObserver& onFence) {
    FenceEvent event;
    event.verdict = CheckFence(wnd, pt, &event.found);
    if (event.verdict == FenceVerdict::Clear) {
        return false;
    }
    event.point = pt;
    event.afterPress = afterPress;
    if (onFence) {
        onFence(event);
    }
    return true;
}

// True when the point no longer shows what the action was chosen on; the
// observer hears it as a fence verdict.
bool Changed(POINT pt, bool cursorThere, const PressCheck& stillShows,
             const FenceObserver& onFence) {
    if (!stillShows || stillShows(pt, cursorThere)) {
        return false;
    }
    if (onFence) {
        FenceEvent event;
        event.verdict = FenceVerdict::Changed;
        event.point = pt;
        event.found = WindowFromPoint(pt);
        onFence(event);
    }
    return true;
}

}  // namespace

InputOutcome ClickInRect(HWND wnd, const TargetRect& rc, int button, ClickOptions options,
                         const InputTimings& timings, POINT* pressed, const FenceObserver& onFence,
                         const PressCheck& stillShows) {
    const int rndX = MouseRnd();
    const int rndY = MouseRnd();
    PixelPoint p;
    const bool hasPoint = PickPointInRect(rc, rndX, rndY, p);
    if (!IsWindow(wnd)) {
        return InputOutcome::Gone;
    }
    if (!hasPoint) {
        return InputOutcome::NoTarget;
    }
    return ClickAt(wnd, p, button, options, timings, pressed, onFence, stillShows);
}

InputOutcome ClickAt(HWND wnd, PixelPoint p, int button, ClickOptions options,
                     const InputTimings& timings, POINT* pressed, const FenceObserver& onFence,
                     const PressCheck& stillShows) {
    const ButtonFlags flags = ClickButtonFlags(button, ButtonsSwapped());
    if (!IsWindow(wnd)) {
        return InputOutcome::Gone;
    }
    // Taken whatever options.restoreCursor says: a refused press puts the cursor back too.
    POINT saved = {};
    GetCursorPos(&saved);
    POINT pt = {p.x, p.y};
    ClientPointToScreen(wnd, pt);
    if (Refused(wnd, pt, false, onFence) || Changed(pt, false, stillShows, onFence)) {
        return InputOutcome::Fenced;
    }
    MoveTo(pt);
    SleepMs(timings.prePressMs);
    const int presses = options.doubleClick ? 2 : 1;
    for (int i = 0; i < presses; ++i) {
        if (i > 0) {
            SleepMs(timings.repeatPauseMs);
        }
        // Again after a pause: a window may have opened over the point, or the
        // game moved, meanwhile. Without one the check before the move stands:
        // under Wine, time between the move and the press lets the game's
        // pointer events fall behind, and the press miss.
        const bool paused = i > 0 || timings.prePressMs > 0;
        if (paused && Refused(wnd, pt, false, onFence)) {
            MoveTo(saved);
            return InputOutcome::Fenced;
        }
        SendMouse(flags.down);
        SleepMs(timings.holdMs + MouseRnd() % kHoldJitter);
        SendMouse(flags.up);
    }
    if (pressed != nullptr) {
        *pressed = pt;
    }
    if (options.restoreCursor) {
        SleepMs(timings.restoreMs);
        MoveTo(saved);
    }
    return InputOutcome::Sent;
}

InputOutcome DragBetweenRects(HWND wnd, const TargetRect& from, const TargetRect& to, int button,
                              DragOptions options, const InputTimings& timings,
                              POINT (*pressed)[2], const FenceObserver& onFence,
                              const PressCheck& stillShows) {
    const ButtonFlags flags = DragButtonFlags(button, ButtonsSwapped());
    if (!IsWindow(wnd)) {
        return InputOutcome::Gone;
    }
    POINT saved = {};
    GetCursorPos(&saved);
    POINT a = {};
    POINT b = {};
    if (!PickScreenPoint(wnd, from, a) || !PickScreenPoint(wnd, to, b)) {
        return InputOutcome::NoTarget;
    }
    // The button goes down at A, passes the path and comes up at B: every
    // point must be the game's, as the read saw it. A window over the middle
    // alone would otherwise cut the drag short after its press: another move.
    const std::vector<PixelPoint> path = DragPath({a.x, a.y}, {b.x, b.y}, timings.inBetween);
    const auto pathRefused = [&](bool cursorAtA) {
        if (Refused(wnd, a, false, onFence) || Changed(a, cursorAtA, stillShows, onFence)) {
            return true;
        }
        for (const PixelPoint& p : path) {
            const POINT pt = {p.x, p.y};
            if (Refused(wnd, pt, false, onFence) || Changed(pt, false, stillShows, onFence)) {
                return true;
            }
        }
        return false;
    };
    if (pathRefused(false)) {
        return InputOutcome::Fenced;
    }
    MoveTo(a);
    SleepMs(timings.prePressMs);
    // Again after the pause, the press a moment away: the page may have
    // changed meanwhile (another tab, a reload, a notice).
    if (pathRefused(true)) {
        MoveTo(saved);
        return InputOutcome::Fenced;
    }
    SendMouse(flags.down);
    SleepMs(timings.afterPressMs);
    for (size_t i = 0; i < path.size(); ++i) {
        const POINT next = {path[i].x, path[i].y};
        if (Refused(wnd, next, true, onFence)) {
            // The game was covered, moved or closed under the drag: let go where
            // the cursor is, the last point that was the game's. A button left
            // down would hold the user's mouse.
            SendMouse(flags.up);
            // As after a whole drag, the game takes the release before the cursor goes back.
            SleepMs(timings.restoreMs);
            MoveTo(saved);
            return InputOutcome::Abandoned;
        }
        MoveTo(next);
        SleepMs(i + 1 == path.size() ? timings.arriveMs : timings.stepMs);
    }
    SleepMs(timings.releaseMs + timings.releaseExtraMs + MouseRnd() % kHoldJitter);
    SendMouse(flags.up);
    if (pressed != nullptr) {
        (*pressed)[0] = a;
        (*pressed)[1] = b;
    }
    if (options.restoreCursor) {
        SleepMs(timings.restoreMs);
        MoveTo(saved);
    }
    return InputOutcome::Sent;
}

FenceVerdict CheckFence(HWND game, POINT pt, HWND* found) {
    FenceFacts facts;
    facts.gameExists = game != nullptr && IsWindow(game) != FALSE;
    RECT rc = {};
    if (facts.gameExists) {
        GetWindowRect(game, &rc);
    }
    // The window rectangle's right and bottom edges lie outside it.
    facts.gameRect = {rc.left, rc.top, rc.right - 1, rc.bottom - 1};
    facts.point = {pt.x, pt.y};
    const HWND gameRoot = facts.gameExists ? GetAncestor(game, GA_ROOT) : nullptr;
    facts.game = reinterpret_cast<std::uintptr_t>(gameRoot != nullptr ? gameRoot : game);
    const HWND under = WindowFromPoint(pt);
    const HWND underRoot = under != nullptr ? GetAncestor(under, GA_ROOT) : nullptr;
    // The page the browser shows there: another tab's is hidden, and may come first.
    facts.pageKnown =
        gameRoot != nullptr && FindVisibleChildByClass(gameRoot, kChromePageClass) != nullptr;
    const HWND page =
        facts.pageKnown ? FindVisibleChildByClass(gameRoot, kChromePageClass, &pt) : nullptr;
    facts.inPage = page != nullptr && under != nullptr && (under == page || IsChild(page, under));
    facts.under = reinterpret_cast<std::uintptr_t>(underRoot != nullptr ? underRoot : under);
    const HWND front = GetForegroundWindow();
    const HWND frontRoot = front != nullptr ? GetAncestor(front, GA_ROOT) : nullptr;
    facts.foreground = reinterpret_cast<std::uintptr_t>(frontRoot != nullptr ? frontRoot : front);
    if (found != nullptr) {
        *found = reinterpret_cast<HWND>(facts.under);
    }
    return JudgeFence(facts);
}

UINT MoveMouseTo(int x, int y) {
    const DesktopArea primary = {0, 0, GetSystemMetrics(SM_CXSCREEN),
                                 GetSystemMetrics(SM_CYSCREEN)};
    const DesktopArea desktop = {
        GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const AbsoluteMove move = AbsoluteMoveTo(x, y, primary, desktop);
    return SendMouse(move.flags, move.coords.x, move.coords.y);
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
