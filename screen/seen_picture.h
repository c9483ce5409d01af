// A picture of what a reading saw: the window's picture with the searched
// areas, the best candidates (found in one colour, near misses in another,
// with their disagreeing pixels against the allowance) and the board as read
// drawn over it, and a legend. For people asking why the game was not found.
#pragma once

#include <string>
#include <vector>

#include "screen/image_buffer.h"
#include "screen/screen_explain.h"

// The colours of the marks.
inline constexpr ColorRef kSeenSearchedColour = MakeRgb(40, 120, 255);
inline constexpr ColorRef kSeenFoundColour = MakeRgb(0, 220, 0);
inline constexpr ColorRef kSeenMissColour = MakeRgb(255, 150, 0);
inline constexpr ColorRef kSeenBoardColour = MakeRgb(255, 255, 255);

// The rectangle (right and bottom inclusive) a note's best candidate covers.
PixelRect SeenCandidateRect(const SearchNote& note, PixelPoint templateSize);

// Where the marks go. Each search that found its picture nowhere shows its
// closest miss (one per template), with its count where it overlaps no other
// label and no crystal's letters (beside, before, above or below its frame;
// left out when none is free); what was found is framed on top of the rest.
struct SeenLayout {
    struct Miss {
        size_t note = 0;           // index into the explanation's notes
        PixelRect frame;
        bool labelled = false;
        PixelRect label;           // where its count is written
        std::string text;          // "disagreeing/allowed"
    };
    std::vector<Miss> misses;
    std::vector<PixelRect> found;
    std::vector<PixelRect> letters;  // the crystals' tokens as read
};
SeenLayout LayOutSeen(const ScreenExplanation& seen, int width, int height);

// The window's picture with the marks of seen over it.
ImageBuffer DrawSeen(const ImageBuffer& window, const ScreenExplanation& seen);
