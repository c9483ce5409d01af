// What a reading of one picture of the game window found, and why: the
// screen, the origin, the board text and board, and every template search
// with its area, its best candidate and the disagreeing pixels it was allowed.
// The same reader the program plays with, run on one picture from cold; the
// command line's `read` and the bug report's seen.json and seen.png come from
// here.
#pragma once

#include <string>
#include <vector>

#include "engine/board.h"
#include "screen/screen_reader.h"

struct ScreenExplanation {
    bool found = false;
    int screen = kScreenNone;
    PixelPoint origin{0, 0};
    std::string text;  // 30 "." when nothing was found
    CellList cells;    // the board as read: no cells, or 25
    std::vector<SearchNote> notes;
    // The size of each note's template (width, height), in the notes' order.
    std::vector<PixelPoint> templateSizes;
};

// Searches the picture as the program does from cold (every sector until an
// anchor is found), then reads the screen found under the lock. The notes,
// whose best candidates cost seconds on a large window, are kept only when
// asked for.
ScreenExplanation ExplainScreen(const Snapshot& shot, TemplateSource& templates,
                                bool completeGames, bool keepNotes = true);

// One JSON object: {"screen", "origin", "text", "board"} and, with notes,
// "explain": every search as {"bitmap", "area", "tolerance", "found", "best",
// "disagreeing", "allowed"}. No line end.
std::string ExplanationJson(const ScreenExplanation& seen, bool withNotes);
