// The viewport's geometry and the notice's places.
#include "sim/page_view.h"

namespace ksim {

Point PageView::StageOrigin() const {
    // Laid out as at zoom 100 in a page as wide as the zoomed viewport, as RenderPage draws it.
    WindowGeometry g;
    g.windowWidth = Width() + 2 * kFrameWidth;
    return {g.stageInPageX(), g.stageInPageY() - scroll};
}

Point PageView::ToStage(Point client) const {
    const Point o = StageOrigin();
    return {client.x * 100 / zoom - o.x, client.y * 100 / zoom - o.y};
}

Rect PageView::StageToWindow(Rect stage) const {
    const Point o = StageOrigin();
    WindowGeometry g;
    // The right and bottom edges are inclusive: the pixel before the next one's start.
    return {g.pageLeft() + (stage.left + o.x) * zoom / 100,
            g.pageTop() + (stage.top + o.y) * zoom / 100,
            g.pageLeft() + (stage.right + 1 + o.x) * zoom / 100 - 1,
            g.pageTop() + (stage.bottom + 1 + o.y) * zoom / 100 - 1};
}

Rect NoticeBox(NoticePlace place) {
    // A corner notice is as big as a consent banner. Bottom right it covers
    // screen 8's Next wholly and screen 3's OK and screen 10's Share in part;
    // bottom left screen 1's Continue, screen 9's Play Again and screen 10's
    // Collect in part, and on the board screen the bottom row of cells, the
    // middle column's among them. The buttons of screens 2 and 12 and the
    // board screen's exit button and bonus box lie in the stage's upper half,
    // out of a bottom corner's reach.
    constexpr int kCornerWidth = 450, kCornerHeight = 136;
    switch (place) {
        case NoticePlace::BottomRight:
            return {kStageWidth - kCornerWidth, kStageHeight - kCornerHeight, kStageWidth - 1,
                    kStageHeight - 1};
        case NoticePlace::BottomLeft:
            return {0, kStageHeight - kCornerHeight, kCornerWidth - 1, kStageHeight - 1};
        case NoticePlace::Board:
            break;
    }
    // Over the board's lower left: cells 15, 16, 20 and 21 whole and the left
    // part of 17 and 22 with their centres, so that moves of the middle
    // column's lower cells land on it.
    const Rect first = CellBox(15), last = CellBox(22);
    return {first.left - 5, first.top - 6, CellBox(17).left + 58, last.bottom + 6};
}

}  // namespace ksim
