// Drawing what a reading saw. Text comes from stb_easy_font, whose quads are
// plain rectangles, drawn here at twice their size so that they read on a
// full-size window picture.
#include "screen/seen_picture.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_easy_font.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/notation.h"

namespace {

constexpr int kTextScale = 2;
constexpr int kLineHeight = 12 * kTextScale;
constexpr int kLegendMargin = 8;
constexpr ColorRef kLegendBackground = MakeRgb(0, 0, 0);
constexpr ColorRef kShadow = MakeRgb(0, 0, 0);

struct EasyFontVertex {
    float x;
    float y;
    float z;
    unsigned char colour[4];
};

void FillClipped(ImageBuffer& image, PixelRect rc, ColorRef colour) {
    rc.left = std::max(rc.left, 0);
    rc.top = std::max(rc.top, 0);
    rc.right = std::min(rc.right, image.GetWidth() - 1);
    rc.bottom = std::min(rc.bottom, image.GetHeight() - 1);
    if (rc.left <= rc.right && rc.top <= rc.bottom) {
        image.FillRect(rc, colour);
    }
}

// A frame of the given thickness on the inside of rc.
void Outline(ImageBuffer& image, const PixelRect& rc, ColorRef colour, int thickness) {
    const int t = thickness - 1;
    FillClipped(image, {rc.left, rc.top, rc.right, rc.top + t}, colour);
    FillClipped(image, {rc.left, rc.bottom - t, rc.right, rc.bottom}, colour);
    FillClipped(image, {rc.left, rc.top, rc.left + t, rc.bottom}, colour);
    FillClipped(image, {rc.right - t, rc.top, rc.right, rc.bottom}, colour);
}

// Text with its top-left at (x, y); its width in pixels.
int Text(ImageBuffer& image, int x, int y, const std::string& text, ColorRef colour) {
    std::string copy = text;
    std::vector<EasyFontVertex> quads(copy.size() * 64 + 64);
    const int count =
        stb_easy_font_print(0, 0, copy.data(), nullptr, quads.data(),
                            static_cast<int>(quads.size() * sizeof(EasyFontVertex)));
    for (int q = 0; q < count; ++q) {
        const EasyFontVertex& a = quads[4 * q];
        const EasyFontVertex& c = quads[4 * q + 2];
        const int left = x + static_cast<int>(a.x * kTextScale);
        const int top = y + static_cast<int>(a.y * kTextScale);
        const int right = x + static_cast<int>(c.x * kTextScale) - 1;
        const int bottom = y + static_cast<int>(c.y * kTextScale) - 1;
        FillClipped(image, {left, top, right, bottom}, colour);
    }
    return stb_easy_font_width(copy.data()) * kTextScale;
}

// Text that reads on any picture: a dark shadow under it.
void ShadowedText(ImageBuffer& image, int x, int y, const std::string& text, ColorRef colour) {
    Text(image, x + 1, y + 1, text, kShadow);
    Text(image, x, y, text, colour);
}

std::string CellToken(const crystals& cell) {
    Board board;
    board.fill(crystals());
    board[0] = cell;
    return FormatBoard(board).substr(0, 2);
}

// Where a text drawn at (x, y) lies, its shadow included.
PixelRect TextRect(int x, int y, const std::string& text) {
    std::string copy = text;
    const int w = stb_easy_font_width(copy.data()) * kTextScale;
    const int h = stb_easy_font_height(copy.data()) * kTextScale;
    return {x, y, x + w, y + h};
}

// Closer than this, two texts run into each other.
constexpr int kTextGap = 3;

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.left <= b.right + kTextGap && b.left <= a.right + kTextGap &&
           a.top <= b.bottom + kTextGap && b.top <= a.bottom + kTextGap;
}

void Legend(ImageBuffer& image, const ScreenExplanation& seen) {
    std::vector<std::pair<std::string, ColorRef>> lines;
    if (seen.found) {
        lines.push_back({"Tallowin saw screen " + std::to_string(seen.screen) + ", game area at " +
                             std::to_string(seen.origin.x) + ", " + std::to_string(seen.origin.y),
                         kSeenBoardColour});
    } else {
        lines.push_back({"Tallowin did not find the game in this picture", kSeenBoardColour});
    }
    lines.push_back({"blue: where a picture of the game was looked for", kSeenSearchedColour});
    lines.push_back({"green: found", kSeenFoundColour});
    lines.push_back({"orange: closest miss, disagreeing pixels / allowed", kSeenMissColour});
    if (!seen.cells.empty()) {
        lines.push_back({"white: the crystals as read", kSeenBoardColour});
    }
    int widest = 0;
    for (const auto& line : lines) {
        std::string copy = line.first;
        widest = std::max(widest, stb_easy_font_width(copy.data()) * kTextScale);
    }
    const int width = widest + 2 * kLegendMargin;
    const int height = static_cast<int>(lines.size()) * kLineHeight + 2 * kLegendMargin;
    const int top = std::max(0, image.GetHeight() - height);
    FillClipped(image, {0, top, width - 1, top + height - 1}, kLegendBackground);
    int y = top + kLegendMargin;
    for (const auto& line : lines) {
        Text(image, kLegendMargin, y, line.first, line.second);
        y += kLineHeight;
    }
}

}  // namespace

PixelRect SeenCandidateRect(const SearchNote& note, PixelPoint templateSize) {
    const int left = note.best.centre.x - templateSize.x / 2;
    const int top = note.best.centre.y - templateSize.y / 2;
    return {left, top, left + templateSize.x - 1, top + templateSize.y - 1};
}

SeenLayout LayOutSeen(const ScreenExplanation& seen, int width, int height) {
    SeenLayout layout;
    for (const crystals& cell : seen.cells) {
        if (cell.HasCrystal()) {
            layout.letters.push_back(TextRect(cell.posX - 10, cell.posY - 6, CellToken(cell)));
        }
    }
    // A search found somewhere has no miss worth showing; of the others,
    // each template's closest candidate.
    std::map<unsigned, size_t> closest;
    std::map<unsigned, bool> found;
    for (size_t i = 0; i < seen.notes.size() && i < seen.templateSizes.size(); ++i) {
        const SearchNote& note = seen.notes[i];
        if (!note.best.valid) {
            continue;
        }
        if (note.found) {
            found[note.id] = true;
            layout.found.push_back(SeenCandidateRect(note, seen.templateSizes[i]));
            continue;
        }
        const auto known = closest.find(note.id);
        if (known == closest.end() ||
            note.best.mismatches < seen.notes[known->second].best.mismatches) {
            closest[note.id] = i;
        }
    }
    std::vector<PixelRect> taken = layout.letters;
    for (const auto& [id, index] : closest) {
        if (found.count(id) != 0) {
            continue;
        }
        const SearchNote& note = seen.notes[index];
        SeenLayout::Miss miss;
        miss.note = index;
        miss.frame = SeenCandidateRect(note, seen.templateSizes[index]);
        miss.text = std::to_string(note.best.mismatches) + "/" + std::to_string(note.allowed);
        const PixelRect size = TextRect(0, 0, miss.text);
        const int w = size.right + 1;
        const int h = size.bottom + 1;
        const PixelRect& f = miss.frame;
        const PixelRect places[] = {
            {f.right + 4, f.top, f.right + 3 + w, f.top + h - 1},          // beside
            {f.left - 4 - w, f.top, f.left - 5, f.top + h - 1},            // before
            {f.left, f.top - 3 - h, f.left + w - 1, f.top - 4},            // above
            {f.left, f.bottom + 4, f.left + w - 1, f.bottom + 3 + h},      // below
        };
        for (const PixelRect& place : places) {
            const bool inside = place.left >= 0 && place.top >= 0 && place.right < width &&
                                place.bottom < height;
            const bool free = std::none_of(taken.begin(), taken.end(), [&](const PixelRect& t) {
                return Overlap(t, place);
            });
            if (inside && free) {
                miss.labelled = true;
                miss.label = place;
                taken.push_back(place);
                break;
            }
        }
        layout.misses.push_back(miss);
    }
    return layout;
}

ImageBuffer DrawSeen(const ImageBuffer& window, const ScreenExplanation& seen) {
    ImageBuffer image = window;
    for (const SearchNote& note : seen.notes) {
        Outline(image, note.area, kSeenSearchedColour, 1);
    }
    const SeenLayout layout = LayOutSeen(seen, image.GetWidth(), image.GetHeight());
    for (const SeenLayout::Miss& miss : layout.misses) {
        Outline(image, miss.frame, kSeenMissColour, 2);
        if (miss.labelled) {
            ShadowedText(image, miss.label.left, miss.label.top, miss.text, kSeenMissColour);
        }
    }
    // What was found stands out: a thick frame with a dark edge, over the rest.
    for (const PixelRect& rc : layout.found) {
        Outline(image, {rc.left - 4, rc.top - 4, rc.right + 4, rc.bottom + 4}, kShadow, 1);
        Outline(image, {rc.left - 3, rc.top - 3, rc.right + 3, rc.bottom + 3}, kSeenFoundColour, 3);
        Outline(image, rc, kSeenFoundColour, 1);
    }
    for (const crystals& cell : seen.cells) {
        if (cell.HasCrystal()) {
            ShadowedText(image, cell.posX - 10, cell.posY - 6, CellToken(cell), kSeenBoardColour);
        }
    }
    Legend(image, seen);
    return image;
}
