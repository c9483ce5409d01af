// Synthetic mouse input to a window with SendInput: clicks and drags at
// random points of small targets given in window coordinates, with the
// cursor put back afterwards. The decisions are in mouse_input.h.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

#include "screen/mouse_input.h"

// What the click fence refused: the press point, the window found under it
// and whether a drag was abandoned after its press (its button was released).
struct FenceEvent {
    FenceVerdict verdict = FenceVerdict::Clear;
    POINT point = {};
    HWND found = nullptr;
    bool afterPress = false;
};
// Told of every press the fence refuses; the program's diagnostics listen.
using FenceObserver = std::function<void(const FenceEvent& event)>;

// Whether the screen at a press point (screen coordinates) still shows what
// the action was chosen on, asked before the cursor goes there and, for a
// drag's press, again once it is there (cursorThere: what lies under the
// cursor may light up); without one, nothing is compared.
using PressCheck = std::function<bool(POINT point, bool cursorThere)>;

// How one click or drag ended.
enum class InputOutcome {
    Sent,       // pressed and released
    NoTarget,   // a target without area: nothing sent
    Gone,       // the window no longer exists: nothing sent
    Fenced,     // the fence refused the press: nothing pressed
    Abandoned,  // a drag stopped after its press; its button was released
};

// A target without area sends nothing. pressed, when given, receives the
// screen point(s) pressed and released, and stays untouched when nothing was
// sent.
//
// Both keep to the click fence: a press is sent only onto the game window
// itself (the point inside its rectangle, and the game the top-level window
// under the point); otherwise nothing is pressed, the cursor goes back and
// onFence is told. A drag whose next point is fenced after the press is
// abandoned there, but its button is always released. Before the cursor
// moves, stillShows is asked about the press point (and a drag's release
// point); a point that changed is refused as the fence refuses, with the
// verdict Changed. A drag checks every point of its path so, before its
// press: a window over its middle would cut it short into another move. It
// asks again, with the cursor at its press point, just before the press.
InputOutcome ClickInRect(HWND wnd, const TargetRect& target, int button, ClickOptions options,
                         const InputTimings& timings, POINT* pressed = nullptr,
                         const FenceObserver& onFence = {}, const PressCheck& stillShows = {});
// The same at a point chosen by the caller (window coordinates).
InputOutcome ClickAt(HWND wnd, PixelPoint point, int button, ClickOptions options,
                     const InputTimings& timings, POINT* pressed = nullptr,
                     const FenceObserver& onFence = {}, const PressCheck& stillShows = {});
InputOutcome DragBetweenRects(HWND wnd, const TargetRect& from, const TargetRect& to, int button,
                              DragOptions options, const InputTimings& timings,
                              POINT (*pressed)[2] = nullptr, const FenceObserver& onFence = {},
                              const PressCheck& stillShows = {});

// One action that PlayMoves sent to the game: its code, the target
// rectangles in window coordinates and the screen points pressed (for a drag:
// where the button went down and where it came up).
struct SentAction {
    std::int32_t code = 0;
    MoveActionKind kind = MoveActionKind::Skip;
    int count = 0;
    TargetRect targets[2] = {};
    POINT pressed[2] = {};
    // Just before the action's first input, on the steady clock.
    std::chrono::steady_clock::time_point start;
};
// Told of every action PlayMoves sends; the program's diagnostics listen here.
using SentActionObserver = std::function<void(const SentAction& action)>;
// The fence for a press at the screen point pt onto the window game; found
// receives the top-level window under the point.
FenceVerdict CheckFence(HWND game, POINT pt, HWND* found = nullptr);

// One absolute move to the screen point (x, y) of the virtual desktop (every
// monitor); the result of SendInput.
UINT MoveMouseTo(int x, int y);
// A window-coordinate point (from the outer top-left corner) to a screen point.
void ClientPointToScreen(HWND wnd, POINT& pt);
