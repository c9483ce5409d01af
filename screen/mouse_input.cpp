// The input driver's decisions: targets, random points, drag paths, event
// coordinates and the checks PlayMoves makes before each code.
#include "screen/mouse_input.h"

#include <cstdlib>

#include "state/board_text.h"

int MouseRnd() {
    return std::rand() % 32768;
}

TargetRect TargetAround(MovePoint pt) {
    return {pt.x - kHalfTarget, pt.y - kHalfTarget, pt.x + kHalfTarget, pt.y + kHalfTarget};
}

bool PickPointInRect(const TargetRect& rc, int rndX, int rndY, PixelPoint& point) {
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    if (width < 1 || height < 1) {
        return false;
    }
    point = {rc.left + rndX % width, rc.top + rndY % height};
    return true;
}

PixelPoint AbsoluteMouseCoords(int x, int y, const DesktopArea& desktop) {
    // A one-pixel desktop has only the coordinate 0.
    const double sx = desktop.width > 1 ? 65535.0 / (desktop.width - 1) : 0.0;
    const double sy = desktop.height > 1 ? 65535.0 / (desktop.height - 1) : 0.0;
    return {static_cast<int>(sx * (x - desktop.left)), static_cast<int>(sy * (y - desktop.top))};
}

AbsoluteMove AbsoluteMoveTo(int x, int y, const DesktopArea& primary, const DesktopArea& desktop) {
    const bool onPrimary = x >= primary.left && x < primary.left + primary.width &&
                           y >= primary.top && y < primary.top + primary.height;
    if (onPrimary) {
        return {AbsoluteMouseCoords(x, y, primary), kMouseMoveAbsolute};
    }
    return {AbsoluteMouseCoords(x, y, desktop), kMouseMoveAbsoluteVirtual};
}

FenceVerdict JudgeFence(const FenceFacts& facts) {
    if (!facts.gameExists || facts.game == 0) {
        return FenceVerdict::GameGone;
    }
    const PixelRect& rc = facts.gameRect;
    const PixelPoint& pt = facts.point;
    if (pt.x < rc.left || pt.x > rc.right || pt.y < rc.top || pt.y > rc.bottom) {
        return FenceVerdict::OutsideGame;
    }
    if (facts.under == 0) {
        return FenceVerdict::NoWindow;
    }
    if (facts.under != facts.game) {
        return FenceVerdict::Covered;
    }
    if (facts.pageKnown && !facts.inPage) {
        return FenceVerdict::OutsidePage;
    }
    // Another window took the front without covering the point (beside the
    // game): a drag under way there would go on into a game that no longer has
    // the user's attention, and what it presses next may reach that window.
    return facts.foreground == facts.game ? FenceVerdict::Clear : FenceVerdict::NotInFront;
}

const char* FenceReasonText(FenceVerdict verdict) {
    switch (verdict) {
        case FenceVerdict::Clear:
            return "clear";
        case FenceVerdict::GameGone:
            return "game window gone";
        case FenceVerdict::OutsideGame:
            return "outside the game window";
        case FenceVerdict::NoWindow:
            return "no window under the point";
        case FenceVerdict::Covered:
            return "another window over the game";
        case FenceVerdict::NotInFront:
            return "the game is not in front";
        case FenceVerdict::Changed:
            return "the game changed under the point";
        case FenceVerdict::OutsidePage:
            return "outside the browser's page";
        case FenceVerdict::ButtonNotShown:
            return "nothing of the button found shows in its box";
    }
    return "clear";
}

static int SwapButton(int button, bool swapped) {
    if (swapped && button == kButtonPrimary) {
        return kButtonSecondary;
    }
    if (swapped && button == kButtonSecondary) {
        return kButtonPrimary;
    }
    return button;
}

ButtonFlags ClickButtonFlags(int button, bool swapped) {
    switch (SwapButton(button, swapped)) {
        case kButtonPrimary:
            return {kMouseLeftDown, kMouseLeftUp};
        case kButtonSecondary:
            return {kMouseRightDown, kMouseRightUp};
        default:
            return {kMouseMiddleDown, kMouseMiddleUp};
    }
}

ButtonFlags DragButtonFlags(int button, bool swapped) {
    if (SwapButton(button, swapped) == kButtonPrimary) {
        return {kMouseLeftDown, kMouseLeftUp};
    }
    return {kMouseRightDown, kMouseRightUp};
}

std::vector<PixelPoint> DragPath(PixelPoint a, PixelPoint b, int inBetweenFlag) {
    const int extra = inBetweenFlag & 0xFF;
    const int n = extra + 2;
    const int dx = std::abs(b.x - a.x) / n;
    const int dy = std::abs(b.y - a.y) / n;
    const int sx = b.x > a.x ? dx : -dx;
    const int sy = b.y > a.y ? dy : -dy;
    std::vector<PixelPoint> path;
    path.push_back({a.x + sx, a.y + sy});
    if (extra != 0) {
        path.push_back({a.x + 2 * sx, a.y + 2 * sy});
    }
    // Arriving from one pixel beside the target makes the game see a last move onto it.
    path.push_back({b.x + 1, b.y - 1});
    path.push_back(b);
    return path;
}

bool IsInsideWindow(const MoveContext& ctx, int x, int y) {
    return x >= 0 && x <= ctx.windowWidth && y >= 0 && y <= ctx.windowHeight;
}

static bool IsSet(MovePoint pt) {
    return !(pt.x == kUnsetCoordinate && pt.y == kUnsetCoordinate) && !(pt.x == 0 && pt.y == 0);
}

static bool HasArea(const TargetRect& rc) {
    return rc.right > rc.left && rc.bottom > rc.top;
}

// Whether the point is the centre of a cell that the read saw a crystal in.
static bool OnCrystal(const CellList* cells, MovePoint pt) {
    if (cells == nullptr) {
        return true;
    }
    for (const crystals& cell : *cells) {
        if (cell.posX == pt.x && cell.posY == pt.y) {
            return cell.HasCrystal();
        }
    }
    return false;
}

MoveAction PlanMoveCode(std::int32_t code, const MoveContext& ctx) {
    MoveAction action;
    const bool playAgainAllowed =
        ctx.alwaysPlayAgain || code != kElementPlayAgain || ctx.playHintMode;
    if (!ctx.autoPlay || !playAgainAllowed || !ctx.gameForeground) {
        action.kind = MoveActionKind::Stop;
        return action;
    }
    const MovePoint p0 = ctx.movePoints[0];
    const MovePoint p1 = ctx.movePoints[1];
    if (code == kCodeDragMove) {
        const TargetRect from = TargetAround(p0);
        const TargetRect to = TargetAround(p1);
        if (IsSet(p0) && IsSet(p1) && IsInsideWindow(ctx, from.left, from.top) &&
            IsInsideWindow(ctx, from.right, from.bottom) && IsInsideWindow(ctx, to.left, to.top) &&
            IsInsideWindow(ctx, to.right, to.bottom) && OnCrystal(ctx.cells, p0) &&
            OnCrystal(ctx.cells, p1)) {
            action.kind = MoveActionKind::Drag;
            action.targets[0] = from;
            action.targets[1] = to;
            action.count = 2;
            action.timings[0] = kDragTimings;
        }
        return action;
    }
    if (code == kCodeClickTwoPoints) {
        const bool firstInside = IsInsideWindow(ctx, p0.x, p0.y);
        const bool secondUsable = !(p1.x == kUnsetCoordinate && p1.y == kUnsetCoordinate) &&
                                  IsInsideWindow(ctx, p1.x, p1.y);
        if (firstInside) {
            action.kind = MoveActionKind::Click;
            action.targets[0] = TargetAround(p0);
            action.timings[0] = kFirstPointClickTimings;
            action.count = 1;
            if (secondUsable) {
                action.targets[1] = TargetAround(p1);
                action.timings[1] = kSecondPointClickTimings;
                action.count = 2;
            }
        }
        return action;
    }
    if (code < 0 || code >= ctx.elementCount || ctx.elements == nullptr) {
        return action;
    }
    const PixelRect& e = ctx.elements[code];
    const TargetRect target = {e.left, e.top, e.right, e.bottom};
    // A rectangle not laid out yet has no area: passed over like one outside the window.
    if (HasArea(target) && IsInsideWindow(ctx, e.left, e.top) &&
        IsInsideWindow(ctx, e.right, e.bottom)) {
        action.kind = MoveActionKind::Click;
        action.targets[0] = target;
        action.count = 1;
        action.timings[0] = kElementClickTimings;
    }
    return action;
}
