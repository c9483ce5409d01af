// The pictures of the browser's pages that are not the game: the site's own
// content below the game, another tab's page, and a notice (a consent banner)
// over the game. Plain light shapes and grey text-like bars, unlike any of
// the game's pictures, so that nothing here reads as part of the game.
#pragma once

#include "sim/image.h"
#include "sim/layout.h"

namespace ksim {

// The site's content below the stage, whose top-left lies at (left, top) of
// the page, kStageWidth wide and kSiteContentHeight tall.
void DrawSiteContent(Image& page, int left, int top);
// Another tab's whole page, in page pixels.
Image RenderOtherTab(int width, int height);
// A notice filling box (page coordinates, inclusive).
void DrawNotice(Image& page, const Rect& box);

}  // namespace ksim
