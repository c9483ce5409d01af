// The skin's text places, font height, button pictures and hover rules.
#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "ui/skin_layout.h"

TEST(SkinLayout, TextRectanglesOfTheFullWindow) {
    const auto rc = StatusTextRects(227, 328);
    EXPECT_EQ(rc[0], (PixelRect{9, 309, 152, 326}));
    EXPECT_EQ(rc[1], (PixelRect{168, 309, 227, 324}));
    EXPECT_EQ(rc[2], (PixelRect{9, 192, 111, 205}));
    EXPECT_EQ(rc[3], (PixelRect{112, 192, 222, 205}));
    EXPECT_EQ(rc[4], (PixelRect{9, 209, 222, 224}));
    // Collapsed by 232 pixels the panes keep their places from the bottom.
    const auto small = StatusTextRects(227, 96);
    EXPECT_EQ(small[0], (PixelRect{9, 77, 152, 94}));
    EXPECT_TRUE(IsWhitePane(0) && IsWhitePane(1));
    EXPECT_FALSE(IsWhitePane(2) || IsWhitePane(3) || IsWhitePane(4));
}

TEST(SkinLayout, FontHeightRoundsLikeMulDiv) {
    struct Case {
        int points, height;
    } cases[] = {{10, -13}, {8, -11}, {9, -12}, {12, -16}, {7, -9}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextFontHeight(c.points), c.height) << c.points;
    }
}

TEST(SkinLayout, ButtonPictureChoice) {
    using P = ButtonPicture;
    struct Case {
        bool selected, hover, disabled;
        P picture;
    } cases[] = {
        {false, false, false, P::Normal}, {false, false, true, P::Disabled},
        {false, true, false, P::Hover},   {false, true, true, P::Hover},
        {true, false, false, P::Pressed}, {true, true, false, P::Pressed},
        {true, true, true, P::Pressed},   {true, false, true, P::Pressed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseButtonPicture(c.selected, c.hover, c.disabled), c.picture)
            << c.selected << c.hover << c.disabled;
    }
}

TEST(SkinLayout, ButtonBitmapsFollowRunningAndExpanded) {
    EXPECT_EQ(SkinButtonBitmaps(SkinButton::AutoPlay, false, true),
              (ButtonBitmaps{150, 151, 152, 164}));
    EXPECT_EQ(SkinButtonBitmaps(SkinButton::AutoPlay, true, true),
              (ButtonBitmaps{153, 154, 155, 159}));
    EXPECT_EQ(SkinButtonBitmaps(SkinButton::PlayHint, true, false),
              (ButtonBitmaps{144, 145, 146, 162}));
    EXPECT_EQ(SkinButtonBitmaps(SkinButton::ShowHint, false, true),
              (ButtonBitmaps{147, 148, 149, 163}));
    EXPECT_EQ(SkinButtonBitmaps(SkinButton::Collapse, false, true),
              (ButtonBitmaps{138, 139, 140, 160}));
    EXPECT_EQ(SkinButtonBitmaps(SkinButton::Collapse, false, false),
              (ButtonBitmaps{141, 142, 143, 161}));
    // Leaving automatic play while collapsed keeps Show Hint off until expanded.
    EXPECT_FALSE(IsShowHintEnabled(true, true));
    EXPECT_FALSE(IsShowHintEnabled(false, false));
    EXPECT_TRUE(IsShowHintEnabled(false, true));
}

TEST(SkinLayout, HoverFollowsTheMouse) {
    struct Case {
        const char* name;
        HoverInput in;
        HoverResult out;
    } cases[] = {
        // hover, leftDown, capture, active, parent, overButton, overNothing
        {"enters", {false, false, false, true, true, false, false}, {true, true, false, true}},
        {"enters while the app is inactive", {false, false, false, false, true, false, false}, {}},
        {"a drag enters", {false, true, false, true, true, false, false}, {}},
        {"moves on the button",
         {true, false, true, true, true, true, false},
         {true, false, false, false}},
        {"over no window",
         {true, false, true, true, true, false, true},
         {true, false, false, false}},
        {"leaves", {true, false, true, true, true, false, false}, {false, false, true, true}},
        {"leaves with the button held",
         {true, true, true, true, true, false, false},
         {false, false, false, true}},
        {"held drag comes back out again", {false, true, true, true, true, false, false}, {}},
    };
    for (const Case& c : cases) {
        const HoverResult r = OnButtonMouseMove(c.in);
        EXPECT_EQ(r.hover, c.out.hover) << c.name;
        EXPECT_EQ(r.takeCapture, c.out.takeCapture) << c.name;
        EXPECT_EQ(r.releaseCapture, c.out.releaseCapture) << c.name;
        EXPECT_EQ(r.redraw, c.out.redraw) << c.name;
    }
}
