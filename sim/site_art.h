// The pictures of the browser's pages that are not the game: the site's own
// content below the game, another tab's page, and a notice (a consent banner)
// over the game. Plain shapes and text-like bars, unlike any of the game's
// pictures, so that nothing here reads as part of the game.
#pragma once

#include "sim/image.h"
#include "sim/layout.h"

namespace ksim {

// The colour of the site's page around the stage.
Rgb SitePageColour(int look);
// The site's content below the stage, whose top-left lies at (left, top) of
// the page, kStageWidth wide and kSiteContentHeight tall: a light article
// page in the first look, a dark page of game cards in the others.
void DrawSiteContent(Image& page, int left, int top, int look);
// Another tab's whole page, in page pixels.
Image RenderOtherTab(int width, int height);
// A notice filling box (page coordinates, inclusive).
void DrawNotice(Image& page, const Rect& box);

}  // namespace ksim
