// The input driver's Win32 side: one move planned on the last read and sent
// with synthetic mouse input, each press checked against what that read saw.
#include "input/move_driver_win.h"

#include <chrono>
#include <cstdint>

#include "input/press_check.h"
#include "win/window_utils_win.h"

void MoveDriver::PlayMove(const GameMove& move, const ScreenRead& read, const PlayState& play) {
    if (!m_screen.IsGameAreaKnown() || IsMouseButtonDown(false) || move.IsNone()) {
        return;
    }
    const HWND game = m_screen.m_hGameWnd;
    const ScreenReader& reader = m_screen.Reader();
    const WindowCapture& capture = m_screen.Capture();
    const std::int32_t code = move.code;
    MoveContext ctx;
    ctx.autoPlay = play.autoPlay;
    ctx.alwaysPlayAgain = play.alwaysPlayAgain;
    ctx.playHintMode = play.playHintMode;
    ctx.gameForeground = m_screen.IsGameForeground();
    RECT rc = {};
    GetWindowRect(game, &rc);
    ctx.windowWidth = rc.right - rc.left;
    ctx.windowHeight = rc.bottom - rc.top;
    ctx.movePoints[0] = move.from;
    ctx.movePoints[1] = move.to;
    ctx.elements = reader.Elements().data();
    ctx.elementCount = static_cast<int>(reader.Elements().size());
    ctx.cells = &read.board;

    const MoveAction action = PlanMoveCode(code, ctx);
    if (action.kind == MoveActionKind::Stop) {
        return;
    }
    SentAction sent;
    sent.start = std::chrono::steady_clock::now();
    sent.code = code;
    sent.kind = action.kind;
    sent.count = action.count;
    // The press points must still show what this read saw, a press on a
    // cell the crystal read there, and a click on a button its picture.
    const PressCheck stillShows = [&](POINT pt, bool cursorThere) {
        RECT window = {};
        GetWindowRect(game, &window);
        const PixelPoint point = {pt.x - window.left, pt.y - window.top};
        const ImageBuffer now = WindowCapture::CopyNow(game, PressPatch(point));
        const ImageBuffer& seen = capture.Current().Image();
        if (cursorThere) {
            return StillShowsUnderCursor(seen, capture.Held(), now, point);
        }
        return StillShows(seen, capture.Held(), now, point) &&
               LandsOnItsCrystal(seen, read.board, point) &&
               reader.PressOnFoundPicture(seen, point);
    };
    InputOutcome outcome = InputOutcome::NoTarget;
    if (action.kind == MoveActionKind::Drag) {
        sent.targets[0] = action.targets[0];
        sent.targets[1] = action.targets[1];
        outcome = DragBetweenRects(game, action.targets[0], action.targets[1],
                                   kButtonPrimary, DragOptions{.restoreCursor = true},
                                   action.timings[0], &sent.pressed, m_onFence, stillShows);
        if (outcome == InputOutcome::Sent || outcome == InputOutcome::Abandoned) {
            ++m_nPressesSent;
        }
    } else if (action.kind == MoveActionKind::Click && IsElementCode(code)) {
        // A button is clicked in its rectangle where the picture the read
        // found of it shows.
        const TargetRect& box = action.targets[0];
        sent.targets[0] = box;
        PixelPoint point;
        const std::uint32_t random = (static_cast<std::uint32_t>(MouseRnd()) << 15) |
                                     static_cast<std::uint32_t>(MouseRnd());
        if (reader.PickPressPoint(code, capture.Current().Image(), random, point)) {
            outcome = ClickAt(game, point, kButtonPrimary, ClickOptions{.restoreCursor = true},
                              action.timings[0], &sent.pressed[0], m_onFence, stillShows);
        } else {
            outcome = InputOutcome::Fenced;
            if (m_onFence) {
                FenceEvent event;
                event.verdict = FenceVerdict::ButtonNotShown;
                event.point = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
                ClientPointToScreen(game, event.point);
                event.found = WindowFromPoint(event.point);
                m_onFence(event);
            }
        }
        if (outcome == InputOutcome::Sent) {
            ++m_nPressesSent;
        } else {
            sent.count = 0;
        }
    } else if (action.kind == MoveActionKind::Click) {
        for (int k = 0; k < action.count && k < 2; ++k) {
            const TargetRect& t = action.targets[k];
            sent.targets[k] = t;
            outcome = ClickInRect(game, t, kButtonPrimary, ClickOptions{.restoreCursor = true},
                                  action.timings[k], &sent.pressed[k], m_onFence, stillShows);
            if (outcome == InputOutcome::Sent) {
                ++m_nPressesSent;
            }
            if (outcome == InputOutcome::Fenced) {
                // Only the clicks before it were sent.
                sent.count = k;
                break;
            }
        }
    }
    const bool refused = outcome == InputOutcome::Fenced || outcome == InputOutcome::Abandoned;
    // A refused drag was no move; of two clicks the first may have been sent.
    const bool report = action.kind == MoveActionKind::Drag ? !refused : sent.count > 0;
    if (m_onSentAction && report) {
        m_onSentAction(sent);
    }
}
