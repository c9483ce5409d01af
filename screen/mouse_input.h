// The decisions of the mouse input driver, free of Win32 so that they are
// tested natively: which action a move code becomes, where its random points
// fall, the path of a drag, the absolute coordinates of a move event and the
// button flags. The Win32 side (mouse_input_win.cpp) only sends the events
// and sleeps.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/board.h"
#include "engine/move_points.h"
#include "screen/pixel_types.h"

// Mouse buttons as the driver's callers name them.
constexpr int kButtonPrimary = 0;
constexpr int kButtonSecondary = 1;
constexpr int kButtonMiddle = 2;

// The INPUT_MOUSE flags the driver sends (the same values as MOUSEEVENTF_*).
constexpr std::uint32_t kMouseMoveAbsolute = 0x8001;
// With this flag the absolute coordinates span the whole virtual desktop, so
// that a game on any monitor can be reached.
constexpr std::uint32_t kMouseVirtualDesk = 0x4000;
constexpr std::uint32_t kMouseMoveAbsoluteVirtual = kMouseMoveAbsolute | kMouseVirtualDesk;
constexpr std::uint32_t kMouseLeftDown = 0x0002;
constexpr std::uint32_t kMouseLeftUp = 0x0004;
constexpr std::uint32_t kMouseRightDown = 0x0008;
constexpr std::uint32_t kMouseRightUp = 0x0010;
constexpr std::uint32_t kMouseMiddleDown = 0x0020;
constexpr std::uint32_t kMouseMiddleUp = 0x0040;

constexpr int kHalfTarget = 3;  // targets are 6 x 6 around a move point

// The sleeps of one click or drag, in milliseconds, and the shape of a drag's
// path. An action chooses the first group; the driver's own pauses are the
// same for every action, so they carry their values here.
struct InputTimings {
    int prePressMs = 0;    // on the target, before the (first) press
    int holdMs = 0;        // a click's button held down, plus the jitter
    int afterPressMs = 0;  // a drag's button down, before its first move
    int releaseMs = 0;     // a drag at its end, before the release, plus the extra and the jitter
    int restoreMs = 0;     // after the release, before the cursor goes back
    int inBetween = 0;     // DragPath's in-between points flag
    // The driver's own pauses.
    int stepMs = 50;         // after each move of a drag but the last
    int arriveMs = 100;      // after a drag's last move
    int releaseExtraMs = 8;  // every drag holds this much longer before its release
    int repeatPauseMs = 10;  // between the two presses of a double click
};
// Holds and releases vary by rnd % this many milliseconds (a divisor: never 0).
constexpr int kHoldJitter = 8;

// The timings of what PlayMoves sends.
constexpr int kClickHold = 8;
constexpr InputTimings kDragTimings = {
    .prePressMs = 50, .releaseMs = 50, .restoreMs = 150, .inBetween = 1};
constexpr InputTimings kElementClickTimings = {.holdMs = kClickHold, .restoreMs = 20};
// Of the two clicks of a two-point move, only the second waits before the cursor goes back.
constexpr InputTimings kFirstPointClickTimings = {.holdMs = kClickHold};
constexpr InputTimings kSecondPointClickTimings = {.holdMs = kClickHold, .restoreMs = 50};

// Whether a click or drag puts the cursor back afterwards and whether a
// click presses twice.
struct ClickOptions {
    bool restoreCursor = true;
    bool doubleClick = false;
};
struct DragOptions {
    bool restoreCursor = true;
};

// A fresh pseudo-random integer from 0 to 32767 (the C runtime's generator,
// seeded by the main window at start-up).
int MouseRnd();

// Target rectangle of a click or drag in window coordinates; the random point
// is left + rnd % (right - left), so right and bottom are never hit.
struct TargetRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

inline bool operator==(const TargetRect& a, const TargetRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The 6 x 6 target around a move point.
TargetRect TargetAround(MovePoint pt);

// The random point of a target from two rnd values. False for a target less
// than one pixel wide or high: it has no point to pick (the remainder would
// divide by zero), and the caller sends nothing for it.
bool PickPointInRect(const TargetRect& rc, int rndX, int rndY, PixelPoint& point);

// The desktop that absolute moves span, in screen coordinates: the virtual
// desktop of all monitors, whose origin lies left of or above the primary
// display's (0, 0) when a monitor stands there.
struct DesktopArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The dx, dy of an absolute move event to the screen point (x, y) over the
// desktop: 65535 / (size - 1) x (coordinate - origin), truncated. With the
// primary display alone these are the primary display's numbers.
PixelPoint AbsoluteMouseCoords(int x, int y, const DesktopArea& desktop);

// One absolute move event: its dx, dy and flags.
struct AbsoluteMove {
    PixelPoint coords;
    std::uint32_t flags = 0;
};
// The move to the screen point (x, y): over the primary display, as ever, when
// the point lies on it; over the virtual desktop, with the virtual-desktop
// flag, when it lies on another monitor, which the primary display's
// coordinates cannot reach (left of or above it they would be negative).
AbsoluteMove AbsoluteMoveTo(int x, int y, const DesktopArea& primary, const DesktopArea& desktop);

// The click fence: a press is sent only where it lands on the game. The
// window handles are opaque numbers here (0 for none).
enum class FenceVerdict {
    Clear,
    GameGone,     // the game window no longer exists
    OutsideGame,  // the point lies outside the game window's rectangle
    NoWindow,     // no window at all under the point
    Covered,      // another top-level window lies over the point
    NotInFront,   // the game is not the foreground window (input may go elsewhere)
    Changed,      // the game no longer shows there what the action was chosen on
    OutsidePage,  // in the browser's window but not on its page (its toolbar, say)
    ButtonNotShown,  // nothing of the button the read found shows in its rectangle
};

struct FenceFacts {
    bool gameExists = false;
    PixelRect gameRect;        // the game window's outer rectangle, inclusive
    PixelPoint point;          // screen point of the press
    std::uintptr_t game = 0;   // the game's top-level window
    std::uintptr_t under = 0;  // the top-level window under the point
    std::uintptr_t foreground = 0;  // the foreground window's top-level window
    // A browser that shows its page in a window of its own: the press must
    // land in that window. Its toolbar and tab strip belong to the same
    // top-level window, and are no part of the game.
    bool pageKnown = false;
    bool inPage = false;
};

FenceVerdict JudgeFence(const FenceFacts& facts);
// The reason as the trace gives it.
const char* FenceReasonText(FenceVerdict verdict);

struct ButtonFlags {
    std::uint32_t down = 0;
    std::uint32_t up = 0;
};
// Press and release flags of a click with button 0, 1 or 2, the primary and
// secondary buttons exchanged when the system swaps them.
ButtonFlags ClickButtonFlags(int button, bool swapped);
// A drag presses the left button for 0 (after the exchange) and the right one otherwise.
ButtonFlags DragButtonFlags(int button, bool swapped);

// The moves of a drag from A to B after the press, in order: one or two
// in-between points, one pixel beside B, then B.
std::vector<PixelPoint> DragPath(PixelPoint a, PixelPoint b, int inBetweenFlag);

// What one move code of PlayMoves does.
enum class MoveActionKind {
    Stop,   // the list ends here
    Skip,   // nothing is played for this code
    Drag,   // targets[0] to targets[1]
    Click,  // targets[0] .. targets[count - 1], one click each
};

struct MoveAction {
    MoveActionKind kind = MoveActionKind::Skip;
    TargetRect targets[2];
    int count = 0;
    InputTimings timings[2];
};

// Everything PlayMoves looks at for one code.
// The state of play that decides whether a code is played, as the play
// controller keeps it.
struct PlayState {
    bool autoPlay = false;
    bool alwaysPlayAgain = false;
    bool playHintMode = false;
};

struct MoveContext {
    bool autoPlay = false;
    bool alwaysPlayAgain = false;
    bool playHintMode = false;
    bool gameForeground = false;
    // Size of the game window's outer rectangle: a window point (x, y) is
    // inside when 0 <= x <= width and 0 <= y <= height.
    int windowWidth = 0;
    int windowHeight = 0;
    MovePoint movePoints[2];
    // Element rectangles by element number (window coordinates, inclusive).
    const PixelRect* elements = nullptr;
    int elementCount = 0;
    // The cells the read found, when the move was chosen on them: a drag
    // presses and lets go only on a cell read as a crystal (one that was not
    // is covered by something, a notice say, or still changing).
    const CellList* cells = nullptr;
};

bool IsInsideWindow(const MoveContext& ctx, int x, int y);
// Codes 0 to 27 click the element of that number.
constexpr bool IsElementCode(std::int32_t code) { return code >= 0 && code < kCodeDragMove; }
MoveAction PlanMoveCode(std::int32_t code, const MoveContext& ctx);
