// The game's page as the browser shows it: the viewport (the page window's
// client area, the zoom and how far the page is scrolled down), the document
// it shows (the stage, then some of the site's own content below it), the
// places of a notice over the stage, and what the page shows in place of the
// game's page while another page is in front.
#pragma once

#include "sim/layout.h"
#include "sim/page_events.h"

namespace ksim {

// Below the game the site goes on with its own content, so that the page can scroll.
constexpr int kSiteContentHeight = 480;
constexpr int kDocumentHeight = kStageMargin + kStageHeight + kStageMargin + kSiteContentHeight;

// What the page window shows.
enum class PageShown {
    Game,      // the game's page
    OtherTab,  // another tab's page in the same window
    Blank,     // a reload's empty page
};

struct PageView {
    int clientWidth = kDefaultPageWidth;  // the page window's client area, screen pixels
    int clientHeight = kDefaultPageHeight;
    int zoom = 100;
    int scroll = 0;  // page pixels the document is scrolled down

    // The viewport in page pixels; a zoomed page lays out in fewer of them.
    int Width() const { return (clientWidth * 100 + zoom - 1) / zoom; }
    int Height() const { return (clientHeight * 100 + zoom - 1) / zoom; }
    int MaxScroll() const { return Height() < kDocumentHeight ? kDocumentHeight - Height() : 0; }
    // The stage's top-left in the viewport, page pixels.
    Point StageOrigin() const;
    // A pixel of the page window's client area as a stage point.
    Point ToStage(Point client) const;
    // A stage rectangle in window coordinates (outer top-left at 0, 0).
    Rect StageToWindow(Rect stage) const;
    // How much of the stage the viewport shows from the stage's left edge.
    int VisibleStageWidth() const { return Width() - StageOrigin().x; }
};

// Where a notice lies, stage coordinates.
Rect NoticeBox(NoticePlace place);

}  // namespace ksim
