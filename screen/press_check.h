// Whether the game still shows, at a press point, what the read that chose
// the action saw. Between that read and the press a notice can slide over
// the game, another tab or a reloading page can take its place, or the page
// can scroll: the press would then land on something that is not the game.
// A few pixels around the point, copied just before the press, are compared
// with the read's snapshot.
#pragma once

#include <vector>

#include "engine/board.h"
#include "screen/image_buffer.h"
#include "screen/pixel_types.h"

// The pixels compared: this many on each side of the point.
constexpr int kPressPatchRadius = 2;
// A channel may differ this much and the pixel still count as the same
// (the copy of a still screen is exact; a glint may change a little).
constexpr int kPressPatchTolerance = 24;

// The patch of window pixels around point that a fresh copy must hold.
PixelRect PressPatch(PixelPoint point);

// seen: the read's snapshot, in window coordinates, holding the window's
// pixels only inside `held` (all of it when held is empty); now: a fresh copy
// of PressPatch(point). False when the point's own pixel, or more than half
// of the pixels compared, differ. Nothing to compare (the snapshot holds
// none of the patch) tells nothing: true.
bool StillShows(const ImageBuffer& seen, const std::vector<PixelRect>& held,
                const ImageBuffer& now, PixelPoint point);

// The same once the cursor has come to the point, just before the press:
// the game may light up what lies under the cursor, so only a patch that has
// mostly changed, and by more than a highlight does (another page, a notice,
// the page reloading), tells a change.
constexpr int kPressPatchRoughTolerance = 48;
bool StillShowsUnderCursor(const ImageBuffer& seen, const std::vector<PixelRect>& held,
                           const ImageBuffer& now, PixelPoint point);

// A press inside a read cell's target (kHalfTarget around its centre) lands
// on that cell's crystal: the cell was read as a crystal, and in the read's
// snapshot the pixels of its colour in the cell's box lie around the point
// (it is inside their bounding box), wherever on the crystal they are. A
// notice over part of a cell can leave the cell read and its centre covered:
// what is left of the crystal then lies to one side of the point. A point in
// no cell's target is not a press on the board: true.
bool LandsOnItsCrystal(const ImageBuffer& seen, const CellList& cells, PixelPoint point);
