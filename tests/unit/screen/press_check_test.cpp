// The check before a press: the pixels around the press point, copied anew,
// against the snapshot of the read that chose the action.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "screen/press_check.h"
#include "screen/screen_reader.h"

namespace {

constexpr ColorRef kCrystal = MakeRgb(40, 160, 60);
constexpr ColorRef kNotice = MakeRgb(250, 250, 250);
const PixelPoint kPoint = {20, 15};

// The snapshot: a game picture of one colour.
ImageBuffer Seen() {
    ImageBuffer image(60, 40);
    image.FillRect({0, 0, 59, 39}, kCrystal);
    return image;
}

// The fresh copy of the patch around kPoint: the seen picture, with the
// pixels `changed` says (patch coordinates) painted over.
ImageBuffer Now(const std::function<bool(int x, int y)>& changed, ColorRef over = kNotice) {
    const PixelRect patch = PressPatch(kPoint);
    ImageBuffer image(patch.Width(), patch.Height());
    for (int y = 0; y < patch.Height(); ++y) {
        for (int x = 0; x < patch.Width(); ++x) {
            image.SetPixel(x, y, changed(x, y) ? over : kCrystal);
        }
    }
    return image;
}

TEST(PressCheck, ThePressPointMustShowWhatTheReadSaw) {
    const int c = kPressPatchRadius;  // the point's own pixel in the patch
    // Before the cursor goes there, and (underCursor) with the cursor there,
    // where the game may light up what lies under it.
    struct Case {
        const char* name;
        bool underCursor;
        std::function<bool(int, int)> changed;
        ColorRef over;
        bool stillShows;
    };
    const Case cases[] = {
        {"unchanged", false, [](int, int) { return false; }, kNotice, true},
        {"a notice over all of it", false, [](int, int) { return true; }, kNotice, false},
        {"only the point itself", false, [c](int x, int y) { return x == c && y == c; }, kNotice,
         false},
        {"a glint beside the point", false, [](int x, int y) { return x == 0 && y < 2; }, kNotice,
         true},
        {"a notice's edge over most of it, not the point", false,
         [c](int x, int) { return x != c; }, kNotice, false},
        {"a slight change everywhere (within the tolerance)", false, [](int, int) { return true; },
         MakeRgb(40 + kPressPatchTolerance, 160 - kPressPatchTolerance, 60), true},
        {"one step beyond the tolerance", false, [](int, int) { return true; },
         MakeRgb(40 + kPressPatchTolerance + 1, 160, 60), false},
        {"unchanged, under the cursor", true, [](int, int) { return false; }, kNotice, true},
        {"lit up under the cursor", true, [](int, int) { return true; },
         MakeRgb(40 + kPressPatchRoughTolerance, 160 + kPressPatchRoughTolerance, 60), true},
        {"the point itself and a few beside it, under the cursor", true,
         [c](int x, int) { return x == c; }, kNotice, true},
        {"another page over all of it, under the cursor", true, [](int, int) { return true; },
         kNotice, false},
        {"a notice over all but a column, under the cursor", true,
         [](int x, int) { return x > 0; }, kNotice, false},
    };
    for (const Case& k : cases) {
        const ImageBuffer now = Now(k.changed, k.over);
        const bool shows = k.underCursor ? StillShowsUnderCursor(Seen(), {}, now, kPoint)
                                         : StillShows(Seen(), {}, now, kPoint);
        EXPECT_EQ(shows, k.stillShows) << k.name;
    }
}

TEST(PressCheck, OnlyWhatTheSnapshotHoldsIsCompared) {
    // A region snapshot: black outside the rectangles it copied, which says
    // nothing of the screen there.
    ImageBuffer seen(60, 40);
    const PixelRect held = {0, 0, kPoint.x, kPoint.y};  // up to the point, left and above
    seen.FillRect(held, kCrystal);
    const ImageBuffer now = Now([](int, int) { return false; });
    EXPECT_TRUE(StillShows(seen, {held}, now, kPoint));
    // The same snapshot taken as whole: the black right of the point differs.
    EXPECT_FALSE(StillShows(seen, {}, now, kPoint));
    // Held or not, a change at the point itself is seen.
    const int c = kPressPatchRadius;
    EXPECT_FALSE(StillShows(seen, {held}, Now([c](int x, int y) { return x == c && y == c; }),
                            kPoint));
    // Nothing of the patch held: nothing to go by.
    EXPECT_TRUE(StillShows(seen, {{40, 0, 59, 39}}, Now([](int, int) { return true; }), kPoint));
    // A patch over the snapshot's edge compares what lies inside it.
    const PixelPoint corner = {0, 0};
    const PixelRect patch = PressPatch(corner);
    ImageBuffer edge(patch.Width(), patch.Height());
    edge.FillRect({0, 0, patch.Width() - 1, patch.Height() - 1}, kCrystal);
    EXPECT_TRUE(StillShows(Seen(), {}, edge, corner));
}

TEST(PressCheck, APressOnACellLandsOnTheCrystalReadThere) {
    // Three read cells; the snapshot shows green around the first's centre;
    // at the second's, a notice with green beside it; at the third's, a
    // crystal whose green lies only in a ring away from its dark centre.
    const ColorRef green = MakeRgb(162, 203, 133);  // what the reader takes for green
    ImageBuffer seen(300, 100);
    seen.FillRect({0, 0, 199, 99}, green);
    seen.FillRect({100, 0, 152, 99}, kNotice);
    seen.FillRect({200, 0, 299, 99}, MakeRgb(20, 20, 60));
    seen.FillRect({230, 30, 270, 70}, green);
    seen.FillRect({240, 40, 260, 60}, MakeRgb(20, 20, 60));
    CellList cells(3);
    cells[0].posX = 50;
    cells[0].posY = 50;
    cells[1].posX = 150;
    cells[1].posY = 50;
    cells[2].posX = 250;
    cells[2].posY = 50;
    for (crystals& cell : cells) {
        cell.color = kColorGreen;
        cell.size = 1;
    }
    struct Case {
        const char* name;
        PixelPoint point;
        bool lands;
    } cases[] = {
        {"the first cell's centre", {50, 50}, true},
        {"a corner of its target", {47, 53}, true},
        {"the second cell, on the notice", {150, 50}, false},
        {"the second cell, beside the notice", {153, 47}, true},
        {"the ring crystal's centre, its colour all around", {250, 50}, true},
        {"a corner of the ring crystal's target", {253, 47}, true},
        {"no cell's target", {100, 90}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LandsOnItsCrystal(seen, cells, c.point), c.lands) << c.name;
    }
    // Another colour than the one read there, or a cell read as none.
    cells[0].color = kColorBlue;
    EXPECT_FALSE(LandsOnItsCrystal(seen, cells, {50, 50}));
    cells[0].Reset();
    EXPECT_FALSE(LandsOnItsCrystal(seen, cells, {50, 50}));
}

}  // namespace
