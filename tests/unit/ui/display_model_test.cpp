// The board display's decisions: element points, scaled move points, the
// choice of picture, and the markers' blink and expiry.
#include <gtest/gtest.h>

#include "ui/display_model.h"

namespace {

using Points = std::array<MovePoint, kMovePointCount>;
const Points kMove = {{{250, 150}, {343, 150}, {-1, -1}, {-1, -1}}};
const PixelRect kBoard = {100, 50, 399, 249};  // 300 x 200 at (100, 50)

std::string TextWith(std::initializer_list<int> marked) {
    std::string text = EmptyBoardText();
    for (int i : marked) {
        text[i] = 'X';
    }
    return text;
}

struct Display {
    MarkerBlink blink;
    DisplayModel model{blink};
};

}  // namespace

TEST(DisplayModel, ElementPoints) {
    struct Case {
        int element, x, y;
    } cases[] = {{0, 60, 60},  {1, 60, 80},  {5, 60, 80},  {20, 60, 80}, {21, 60, 60},
                 {22, 60, 61}, {23, 60, 62}, {24, 60, 63}, {25, 60, 80}, {29, 60, 80}};
    for (const Case& c : cases) {
        EXPECT_EQ(ElementPoint(c.element), (PixelPoint{c.x, c.y})) << c.element;
    }
}

TEST(DisplayModel, MovePointsScaledIntoTheBoardPicture) {
    Display d;
    d.model.SetBoardText(EmptyBoardText());
    d.model.SetMove({28}, kBoard, kMove);
    EXPECT_EQ(d.model.MovePoints()[0], (PixelPoint{106, 86}));
    EXPECT_EQ(d.model.MovePoints()[1], (PixelPoint{171, 86}));
    EXPECT_EQ(d.model.MovePoints()[2], (PixelPoint{-1, -1}));
    const DisplayPaint p = d.model.Paint(kBoard, true);
    EXPECT_TRUE(p.board);
    EXPECT_EQ(p.element, -1);
    EXPECT_EQ(p.boardSize, (PixelPoint{210, 160}));
    ASSERT_EQ(p.markers.size(), 2u);
    EXPECT_TRUE(p.markers[0].start);
    EXPECT_EQ(p.markers[0].at, (PixelPoint{94, 74}));
    EXPECT_FALSE(p.markers[1].start);
    EXPECT_EQ(p.markers[1].at, (PixelPoint{159, 74}));
}

TEST(DisplayModel, EachAxisCappedSeparately) {
    // 150 wide, 400 high: x unscaled, y by 160 / 400.
    const PixelRect tall = {0, 0, 149, 399};
    Display d;
    d.model.SetMove({28}, tall, {{{100, 200}, {-1, -1}, {-1, -1}, {-1, -1}}});
    EXPECT_EQ(d.model.MovePoints()[0], (PixelPoint{101, 86}));
    EXPECT_EQ(d.model.MovePoints()[1], (PixelPoint{-1, -1}));
    EXPECT_EQ(BoardViewSize(tall), (PixelPoint{150, 160}));
    // Nothing captured yet: no division by zero.
    d.model.SetMove({28}, {0, 0, -1, -1}, kMove);
    EXPECT_EQ(d.model.MovePoints()[0], (PixelPoint{1, 6}));
}

TEST(DisplayModel, ChoiceOfPicture) {
    struct Case {
        const char* name;
        std::string text;
        MoveCodes moves;
        int element;
        bool board;
        std::vector<PixelPoint> markers;
    } cases[] = {
        {"element 5 clicked", TextWith({5}), {5}, 5, false, {{48, 68}}},
        {"first marked wins", TextWith({3, 21}), {3}, 3, false, {{48, 68}}},
        {"element 23 not the move's", TextWith({23}), {28}, -1, true, {{94, 74}, {159, 74}}},
        {"element 23 the move's", TextWith({23}), {23}, 23, false, {{48, 50}}},
        {"empty move list", TextWith({}), {}, -1, true, {}},
        {"entry outside 0 to 29", TextWith({}), {30}, -1, true, {}},
        {"negative entry", TextWith({}), {-2}, -1, true, {}},
        {"short text", "..X", {2}, 2, false, {{48, 68}}},
        {"short text without the move's element", ".......", {23}, -1, true, {{48, 50}}},
    };
    for (const Case& c : cases) {
        Display d;
        d.model.SetBoardText(c.text);
        d.model.SetMove(c.moves, kBoard, kMove);
        const DisplayPaint p = d.model.Paint(kBoard, true);
        EXPECT_EQ(p.element, c.element) << c.name;
        EXPECT_EQ(p.board, c.board) << c.name;
        ASSERT_EQ(p.markers.size(), c.markers.size()) << c.name;
        for (size_t i = 0; i < c.markers.size(); ++i) {
            EXPECT_EQ(p.markers[i].at, c.markers[i]) << c.name;
        }
    }
}

TEST(DisplayModel, EmptyTextDrawsOnlyTheSkinAndKeepsTheBlink) {
    Display d;
    d.model.SetMove({28}, kBoard, kMove);
    for (int i = 0; i < 3; ++i) {
        const DisplayPaint p = d.model.Paint(kBoard, true);
        EXPECT_FALSE(p.board);
        EXPECT_EQ(p.element, -1);
        EXPECT_TRUE(p.markers.empty());
    }
    EXPECT_FALSE(d.blink.hidden);
    EXPECT_EQ(d.blink.paintsSinceMove, 0);
}

// Which paints show markers after one SetMove: "1" shown, "0" not.
static std::string MarkerRun(bool alwaysHint, int paints) {
    Display d;
    d.model.SetBoardText(EmptyBoardText());
    d.model.SetMove({28}, kBoard, kMove);
    std::string run;
    for (int i = 0; i < paints; ++i) {
        run += d.model.Paint(kBoard, alwaysHint).markers.empty() ? '0' : '1';
    }
    return run;
}

TEST(DisplayModel, MarkersBlinkAndExpireAfterTheSeventhPaint) {
    EXPECT_EQ(MarkerRun(true, 10), "1010101000");
    EXPECT_EQ(MarkerRun(false, 4), "1000");
}

TEST(DisplayModel, SameMoveKeepsTheBlinkPhaseANewOneRestartsIt) {
    Display d;
    d.model.SetBoardText(EmptyBoardText());
    d.model.SetMove({28}, kBoard, kMove);
    EXPECT_FALSE(d.model.Paint(kBoard, true).markers.empty());
    d.model.SetMove({28}, kBoard, kMove);  // the same move: phase runs on (hidden now)
    EXPECT_TRUE(d.model.Paint(kBoard, true).markers.empty());
    EXPECT_FALSE(d.model.Paint(kBoard, true).markers.empty());
    // A different move starts visible, whatever the phase.
    Points other = kMove;
    other[1] = {250, 240};
    d.model.Paint(kBoard, true);  // phase now hidden
    d.model.SetMove({28}, kBoard, other);
    EXPECT_FALSE(d.model.Paint(kBoard, true).markers.empty());
}
