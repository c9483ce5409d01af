// The board display's decisions.
#include "ui/display_model.h"

#include <algorithm>

namespace {

constexpr PixelPoint kUnset = {kUnsetCoordinate, kUnsetCoordinate};
// Elements with a place of their own; all others are drawn at (60, 80).
constexpr int kElementLeft = 60;
constexpr int kElementTopDefault = 80;
constexpr int kElementTopDialogs = 60;  // elements 0 and 21, then 22 to 24 one row lower each
// Elements 22 to 25 are drawn only when the move clicks them.
constexpr int kFirstOptionalElement = 22;
constexpr int kLastOptionalElement = 25;

}  // namespace

PixelPoint ElementPoint(int element) {
    if (element == 0 || element == kElementPlayAgain) {
        return {kElementLeft, kElementTopDialogs};
    }
    if (element >= 22 && element <= 24) {
        return {kElementLeft, kElementTopDialogs + element - 21};
    }
    return {kElementLeft, kElementTopDefault};
}

PixelPoint BoardViewSize(const PixelRect& rcBoard) {
    return {std::min(rcBoard.Width(), kBoardViewMaxWidth),
            std::min(rcBoard.Height(), kBoardViewMaxHeight)};
}

DisplayModel::DisplayModel(MarkerBlink& blink) : m_blink(blink) {
    m_ptMove.fill(kUnset);
}

void DisplayModel::SetMove(const MoveCodes& moves, const PixelRect& rcBoard,
                           const std::array<MovePoint, kMovePointCount>& movePoints) {
    m_blink.paintsSinceMove = 0;
    m_ptMove.fill(kUnset);
    if (!moves.empty()) {
        const std::int32_t code = moves.front();
        if (code == kCodeDragMove || code == kCodeClickTwoPoints) {
            const int w = rcBoard.Width();
            const int h = rcBoard.Height();
            // An empty board rectangle (nothing captured yet) scales by 0.
            const double sx =
                w > 0 ? static_cast<double>(std::min(w, kBoardViewMaxWidth)) / w : 0.0;
            const double sy =
                h > 0 ? static_cast<double>(std::min(h, kBoardViewMaxHeight)) / h : 0.0;
            for (int k = 0; k < kMovePointCount; ++k) {
                const MovePoint p = movePoints[k];
                if (p.x == kUnsetCoordinate && p.y == kUnsetCoordinate) {
                    continue;
                }
                m_ptMove[k] = {static_cast<int>((p.x - rcBoard.left) * sx + kBoardViewLeft),
                               static_cast<int>((p.y - rcBoard.top) * sy + kBoardViewTop)};
            }
        } else if (code >= 0 && code < kBoardTextLength) {
            m_ptMove[0] = ElementPoint(code);
        }
    }
    if (m_ptMove != m_blink.prevMove) {
        m_blink.hidden = false;
    }
    m_blink.prevMove = m_ptMove;
}

bool DisplayModel::IsShown(int position) const {
    return position < static_cast<int>(m_strBoardText.size()) &&
           m_strBoardText[position] == kElementShown;
}

DisplayPaint DisplayModel::Paint(const PixelRect& rcBoard, bool alwaysHint) {
    DisplayPaint paint;
    if (m_strBoardText.empty()) {
        return paint;
    }
    for (int j = 0; j < kClickableElements; ++j) {
        if (IsShown(j)) {
            paint.element = j;
            break;
        }
    }
    if (paint.element < 0) {
        for (int j = kFirstOptionalElement; j <= kLastOptionalElement; ++j) {
            if (IsShown(j) && m_ptMove[0] == ElementPoint(j)) {
                paint.element = j;
                break;
            }
        }
    }
    if (paint.element < 0) {
        paint.board = true;
        paint.boardSize = BoardViewSize(rcBoard);
    }
    for (int k = 0; k < kDisplayPoints; ++k) {
        PixelPoint& pt = m_ptMove[k];
        if (pt.x <= kUnsetCoordinate || pt.y <= kUnsetCoordinate) {
            continue;
        }
        if (!m_blink.hidden || !alwaysHint) {
            paint.markers.push_back({k == 0, {pt.x - kMarkerOffset, pt.y - kMarkerOffset}});
        }
        if (m_blink.paintsSinceMove >= kMarkerPaints || !alwaysHint) {
            pt = kUnset;
        }
    }
    ++m_blink.paintsSinceMove;
    m_blink.hidden = !m_blink.hidden;
    return paint;
}
