// A picture of what a reading saw: the window's picture with the searched
// areas, the best candidates (found in one colour, near misses in another,
// with their disagreeing pixels against the allowance) and the board as read
// drawn over it, and a legend. For people asking why the game was not found.
#pragma once

#include "screen/image_buffer.h"
#include "screen/screen_explain.h"

// The colours of the marks.
inline constexpr ColorRef kSeenSearchedColour = MakeRgb(40, 120, 255);
inline constexpr ColorRef kSeenFoundColour = MakeRgb(0, 220, 0);
inline constexpr ColorRef kSeenMissColour = MakeRgb(255, 150, 0);
inline constexpr ColorRef kSeenBoardColour = MakeRgb(255, 255, 255);

// The rectangle (right and bottom inclusive) a note's best candidate covers.
PixelRect SeenCandidateRect(const SearchNote& note, PixelPoint templateSize);

// The window's picture with the marks of seen over it.
ImageBuffer DrawSeen(const ImageBuffer& window, const ScreenExplanation& seen);
