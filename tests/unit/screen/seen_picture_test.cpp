// The picture of what a reading saw: each mark sits where the explanation
// says (the searched area's frame, the best candidate's frame in the colour of
// found or missed), the board is written at its cells, and the PNG file is
// whole or absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "screen/png_file.h"
#include "screen/seen_picture.h"
#include "tests/unit/screen/fixtures.h"

namespace fs = std::filesystem;

namespace {

constexpr ColorRef kGrey = MakeRgb(90, 90, 90);

SearchNote Note(PixelRect area, bool found, PixelPoint best, int mismatches, int allowed) {
    SearchNote note;
    note.area = area;
    note.found = found;
    note.best.valid = true;
    note.best.centre = best;
    note.best.mismatches = mismatches;
    note.allowed = allowed;
    return note;
}

// Every pixel of the rectangle's outermost frame has the colour.
int FramePixelsOf(const ImageBuffer& image, const PixelRect& rc, ColorRef colour) {
    int wrong = 0;
    for (int x = rc.left; x <= rc.right; ++x) {
        wrong += image.GetPixel(x, rc.top) != colour;
        wrong += image.GetPixel(x, rc.bottom) != colour;
    }
    for (int y = rc.top; y <= rc.bottom; ++y) {
        wrong += image.GetPixel(rc.left, y) != colour;
        wrong += image.GetPixel(rc.right, y) != colour;
    }
    return wrong;
}

TEST(SeenPicture, MarksSitWhereTheExplanationSays) {
    const ImageBuffer window = SolidImage(800, 600, kGrey);
    ScreenExplanation seen;
    seen.found = true;
    seen.screen = 13;
    seen.origin = {300, 120};
    seen.notes = {Note({20, 30, 219, 179}, false, {100, 60}, 40, 12),
                  Note({400, 40, 699, 239}, true, {550, 120}, 3, 12)};
    seen.notes[0].id = 986;
    seen.notes[1].id = 987;
    seen.templateSizes = {{17, 9}, {40, 20}};
    const ImageBuffer picture = DrawSeen(window, seen);

    EXPECT_EQ(FramePixelsOf(picture, seen.notes[0].area, kSeenSearchedColour), 0);
    // The found candidate over its area's frame, the miss inside its area.
    const PixelRect found = SeenCandidateRect(seen.notes[1], seen.templateSizes[1]);
    EXPECT_EQ(found.left, 530);
    EXPECT_EQ(found.bottom, 129);
    EXPECT_EQ(FramePixelsOf(picture, found, kSeenFoundColour), 0);
    const PixelRect miss = SeenCandidateRect(seen.notes[0], seen.templateSizes[0]);
    EXPECT_EQ(FramePixelsOf(picture, miss, kSeenMissColour), 0);
    // Inside the frames the window shows through.
    EXPECT_EQ(picture.GetPixel(550, 120), kGrey);
    EXPECT_EQ(picture.GetPixel(100, 60), kGrey);
    // The miss's count is written in its colour to its right.
    int countPixels = 0;
    for (int y = miss.top; y <= miss.top + 20; ++y) {
        for (int x = miss.right + 2; x <= miss.right + 80; ++x) {
            countPixels += picture.GetPixel(x, y) == kSeenMissColour;
        }
    }
    EXPECT_GT(countPixels, 20);
    // Away from every mark and from the legend, the window as it was.
    EXPECT_EQ(picture.GetPixel(760, 20), kGrey);
}

SearchNote NoteOf(unsigned id, bool found, PixelPoint best, int mismatches) {
    SearchNote note = Note({0, 0, 799, 599}, found, best, mismatches, 36);
    note.id = id;
    return note;
}

bool Apart(const PixelRect& a, const PixelRect& b) {
    return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

// A search found somewhere shows no miss; one found nowhere shows only its
// closest candidate.
TEST(SeenPicture, OnlyTheClosestMissOfASearchFoundNowhere) {
    ScreenExplanation seen;
    seen.found = true;
    seen.notes = {NoteOf(987, false, {100, 100}, 400), NoteOf(987, true, {300, 300}, 2),
                  NoteOf(991, false, {500, 100}, 300), NoteOf(991, false, {600, 100}, 90),
                  NoteOf(991, false, {700, 100}, 120)};
    seen.templateSizes.assign(seen.notes.size(), PixelPoint{20, 10});
    const SeenLayout layout = LayOutSeen(seen, 800, 600);
    ASSERT_EQ(layout.found.size(), 1u);
    EXPECT_EQ(layout.found[0], SeenCandidateRect(seen.notes[1], {20, 10}));
    ASSERT_EQ(layout.misses.size(), 1u);
    EXPECT_EQ(layout.misses[0].note, 3u);
    EXPECT_EQ(layout.misses[0].text, "90/36");
}

// Misses crowded on one spot beside the crystals' letters: no two labels
// meet, none meets a letter or leaves the picture; what has no free place
// goes without its label.
TEST(SeenPicture, LabelsNeverRunIntoEachOtherOrTheLetters) {
    ScreenExplanation seen;
    seen.found = true;
    for (unsigned id = 0; id < 15; ++id) {
        seen.notes.push_back(NoteOf(900 + id, false, {190 + static_cast<int>(id % 3), 100}, 1490));
    }
    seen.templateSizes.assign(seen.notes.size(), PixelPoint{16, 16});
    crystals cell;
    cell.color = kColorGreen;
    cell.size = kSizeSmall;
    seen.cells.assign(kCellCount, crystals());
    for (int i = 0; i < kCellCount; ++i) {
        seen.cells[i] = cell;
        seen.cells[i].posX = 40 + 30 * (i % 5);
        seen.cells[i].posY = 40 + 30 * (i / 5);
    }
    const SeenLayout layout = LayOutSeen(seen, 400, 300);
    ASSERT_EQ(layout.misses.size(), 15u);
    int labelled = 0;
    for (size_t i = 0; i < layout.misses.size(); ++i) {
        const SeenLayout::Miss& a = layout.misses[i];
        if (!a.labelled) {
            continue;
        }
        ++labelled;
        EXPECT_GE(a.label.left, 0);
        EXPECT_GE(a.label.top, 0);
        EXPECT_LT(a.label.right, 400);
        EXPECT_LT(a.label.bottom, 300);
        for (const PixelRect& letter : layout.letters) {
            EXPECT_TRUE(Apart(a.label, letter)) << a.text;
        }
        for (size_t j = i + 1; j < layout.misses.size(); ++j) {
            if (layout.misses[j].labelled) {
                EXPECT_TRUE(Apart(a.label, layout.misses[j].label)) << i << " " << j;
            }
        }
    }
    EXPECT_GE(labelled, 1);
    EXPECT_LT(labelled, 15);
}

TEST(SeenPicture, BoardAsReadAndLegend) {
    const ImageBuffer window = SolidImage(640, 480, kGrey);
    ScreenExplanation seen;
    seen.found = true;
    crystals cell;
    cell.color = kColorGreen;
    cell.size = 2;
    cell.posX = 320;
    cell.posY = 100;
    seen.cells.assign(kCellCount, crystals());
    seen.cells[7] = cell;
    const ImageBuffer picture = DrawSeen(window, seen);
    int white = 0;
    for (int y = 90; y <= 115; ++y) {
        for (int x = 305; x <= 340; ++x) {
            white += picture.GetPixel(x, y) == kSeenBoardColour;
        }
    }
    EXPECT_GT(white, 15);  // "G2" over the cell
    // The legend: a black box in the lower left corner.
    EXPECT_EQ(picture.GetPixel(2, 478), MakeRgb(0, 0, 0));
    EXPECT_EQ(picture.GetPixel(638, 2), kGrey);
}

TEST(PngFile, WholeFileOrNone) {
    const fs::path dir = UniqueTempFolder("tallowin-png");
    fs::create_directories(dir);
    ImageBuffer image = SolidImage(30, 20, MakeRgb(10, 200, 30));
    image.SetPixel(0, 0, MakeRgb(255, 0, 0));
    std::string error;
    const fs::path good = dir / "seen.png";
    ASSERT_TRUE(WritePngFile(good.string(), image, error)) << error;
    std::string head(8, '\0');
    {
        // Closed before the folder goes: Windows keeps an open file.
        std::ifstream in(good, std::ios::binary);
        in.read(head.data(), 8);
    }
    EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(EncodePng(ImageBuffer()).size(), 0u);

    struct Case {
        const char* name;
        fs::path path;
    } cases[] = {{"a folder that does not exist", dir / "missing" / "seen.png"},
                 {"a folder in the file's place", dir}};
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(WritePngFile(c.path.string(), image, error)) << c.name;
        EXPECT_NE(error.find("cannot write"), std::string::npos) << c.name;
    }
    // Nothing half-written is left: only the good file.
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 1);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
