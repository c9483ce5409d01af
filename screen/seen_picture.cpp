// Drawing what a reading saw. Text comes from stb_easy_font, whose quads are
// plain rectangles, drawn here at twice their size so that they read on a
// full-size window picture.
#include "screen/seen_picture.h"

#include <algorithm>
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

ImageBuffer DrawSeen(const ImageBuffer& window, const ScreenExplanation& seen) {
    ImageBuffer image = window;
    for (const SearchNote& note : seen.notes) {
        Outline(image, note.area, kSeenSearchedColour, 1);
    }
    for (size_t i = 0; i < seen.notes.size(); ++i) {
        const SearchNote& note = seen.notes[i];
        if (!note.best.valid || i >= seen.templateSizes.size()) {
            continue;
        }
        const PixelRect rc = SeenCandidateRect(note, seen.templateSizes[i]);
        const ColorRef colour = note.found ? kSeenFoundColour : kSeenMissColour;
        Outline(image, rc, colour, 2);
        if (!note.found) {
            ShadowedText(image, rc.right + 4, rc.top,
                         std::to_string(note.best.mismatches) + "/" + std::to_string(note.allowed),
                         kSeenMissColour);
        }
    }
    for (const crystals& cell : seen.cells) {
        if (cell.HasCrystal()) {
            ShadowedText(image, cell.posX - 10, cell.posY - 6, CellToken(cell), kSeenBoardColour);
        }
    }
    Legend(image, seen);
    return image;
}
