// The simulated game as the window drives it: drags, clicks, stray clicks, the
// flow between games and the event log.
#include <gtest/gtest.h>

#include "sim/notation.h"
#include "sim/session.h"
#include "tests/unit/sim/session_driver.h"

using namespace ksim;

namespace {

TEST(SimSession, DragOnTheCrossPlaysAMoveAndAnimatesIt) {
    Driver d(BoardOptions());
    EXPECT_TRUE(d.Logged("\"event\": \"screen\", \"screen\": 13"));
    Grid before = d.s.GameState().Board();
    d.DragCells(12, 13);
    EXPECT_TRUE(d.Logged("\"event\": \"move\", \"from\": 12, \"to\": 13, \"accepted\": true"));
    EXPECT_EQ(d.s.GameState().MovesMade(), 1);
    EXPECT_NE(d.s.GameState().Board(), before);
    ASSERT_TRUE(d.s.Animating());
    // A board read while it moves differs from the next one.
    SceneState early = d.s.Scene(false);
    EXPECT_NE(early.step, nullptr);
    d.Wait(2000);
    EXPECT_FALSE(d.s.Animating());
}

TEST(SimSession, AMoveLogsItsPressAndTheBoardLogsWhenItRests) {
    Driver d(BoardOptions());
    auto count = [&](const char* part) {
        int n = 0;
        for (const std::string& line : d.log) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    };
    d.now += 500;
    d.DragCells(12, 13);  // pressed at 500 on the log's clock, released at 800
    ASSERT_TRUE(d.s.Animating());
    EXPECT_TRUE(d.Logged("\"t\": 800, \"event\": \"move\", \"from\": 12"));
    EXPECT_TRUE(d.Logged("\"down\": 500}"));
    // A drag while the board moves is refused, and says when it was pressed too.
    d.DragCells(12, 13);
    EXPECT_TRUE(d.Logged("\"reason\": \"board moving\", \"down\": 800}"));
    // Still while it moves; once, at the first tick that finds it still.
    while (d.s.Animating()) {
        EXPECT_EQ(count("\"event\": \"rest\""), 0);
        d.now += 20;
        d.s.Tick(d.now);
        d.Collect();
    }
    EXPECT_TRUE(d.Logged("{\"t\": " + std::to_string(d.now - 1000) + ", \"event\": \"rest\"}"));
    d.Wait(1000);
    EXPECT_EQ(count("\"event\": \"rest\""), 1);
}

TEST(SimSession, AMergeIsAnimatedForAboutHalfASecond) {
    // The middle row moved right by one lines up three small blues in column 2.
    Grid g{};
    std::string error;
    ASSERT_TRUE(
        ParseGrid("Y1 G2 B1 Y2 G1  G2 Y1 B1 G1 Y2  Y2 B1 G1 Y1 G2  G1 Y2 Y1 G2 B2  B2 G1 Y2 B1 Y1",
                  g, error));
    Game game(7, 25);
    game.SetBoard(g);
    MoveResult r = game.Play({12, 13});
    ASSERT_EQ(r.steps.size(), 3u);  // slide, merge, fall
    uint32_t total = 0;
    for (const Step& st : r.steps) {
        total += StepDuration(st.kind);
    }
    EXPECT_GE(total, 300u);
    EXPECT_LE(total, 600u);
}

TEST(SimSession, RefusedDragsSayWhy) {
    Driver d(BoardOptions());
    d.DragCells(7, 17);  // middle column dragged down
    EXPECT_TRUE(
        d.Logged("\"from\": 7, \"to\": 17, \"accepted\": false, \"reason\": \"wrong direction\""));
    d.DragCells(12, 14);
    // A second drag at once: the board is still moving.
    Point a = Centre(CellBox(12)), b = Centre(CellBox(11));
    d.s.MouseDown(a, a, d.now, d.now);
    d.s.MouseUp(b, b, d.now, d.now);
    d.Collect();
    EXPECT_TRUE(d.Logged("\"reason\": \"board moving\""));
    EXPECT_EQ(d.s.GameState().MovesMade(), 1);
}

TEST(SimSession, PressesOffButtonsAndOffTheCrossAreStrayClicks) {
    Driver d(BoardOptions());
    d.Click({1000, 590});         // empty stage
    d.Click(Centre(CellBox(0)));  // a crystal off the cross
    int strays = 0;
    for (const std::string& line : d.log) {
        strays += line.find("stray_click") != std::string::npos;
    }
    EXPECT_EQ(strays, 2);
    EXPECT_EQ(d.s.GameState().MovesMade(), 0);
}

TEST(SimSession, GameEndsAfterItsMovesAndTheFlowLeadsToTheNextGame) {
    Options o = BoardOptions();
    o.moves = 2;
    o.flow = {8, 9};
    Driver d(o);
    d.DragCells(12, 13);
    d.Wait(3000);
    d.DragCells(12, 7);
    d.Wait(3000);
    EXPECT_TRUE(d.Logged("\"event\": \"game_end\""));
    EXPECT_TRUE(d.Logged("\"moves\": 2"));
    EXPECT_EQ(d.s.Screen(), 8);
    d.Click(Centre(LayoutOf(8).buttons[0].hit));
    EXPECT_TRUE(d.Logged("\"event\": \"button\", \"element\": 9, \"screen\": 8"));
    EXPECT_EQ(d.s.Screen(), 9);
    d.Click(Centre(LayoutOf(9).buttons[0].hit));
    EXPECT_TRUE(d.Logged("\"element\": 21"));
    EXPECT_EQ(d.s.Screen(), kBoardScreen);
    EXPECT_EQ(d.s.GameState().MovesMade(), 0);
}

TEST(SimSession, ScreensBeforeTheFirstGameAndTheExitButton) {
    Options o;
    o.start = 1;
    Driver d(o);
    EXPECT_EQ(d.s.Screen(), 1);
    d.Click(Centre(LayoutOf(1).buttons[0].hit));
    EXPECT_EQ(d.s.Screen(), 2);
    d.Click(Centre(LayoutOf(2).buttons[0].hit));
    EXPECT_EQ(d.s.Screen(), kBoardScreen);
    d.Click(Centre(kExitButton.hit));
    EXPECT_TRUE(d.Logged("\"why\": \"exit\""));
    EXPECT_EQ(d.s.Screen(), 3);
    // A press that leaves the button before the release presses nothing.
    Point on = Centre(LayoutOf(3).buttons[0].hit);
    d.Drag(on, {10, 10});
    EXPECT_EQ(d.s.Screen(), 3);
    d.Click(on);
    EXPECT_EQ(d.s.Screen(), kBoardScreen);
}

// The buttons of screens 1 and 2 are exactly the boxes the program clicks
// around the centre of the bar it finds: (P.x - 25, P.y - 5, P.x + 110, P.y +
// 21) for element 1 and (P.x - 50, P.y - 4, P.x + 70, P.y + 29) for element 4.
// A press anywhere in the box, corners included, presses the button and the
// game goes on; one a pixel beyond any edge is a stray click, also where the
// bar itself reaches past the box.
TEST(SimSession, TheButtonsOfScreensOneAndTwoAreTheBoxesTheProgramClicks) {
    const struct {
        int screen, element, bar;  // bar: a template of the element, cut around P
        int left, top, right, bottom;
    } buttons[] = {
        {1, 1, 987, -25, -5, 110, 21},
        {2, 4, 991, -50, -4, 70, 29},
    };
    for (const auto& b : buttons) {
        Point p;
        for (const TemplateCut& cut : TemplateCuts()) {
            p = cut.id == b.bar ? cut.centre : p;
        }
        const int l = p.x + b.left, t = p.y + b.top, r = p.x + b.right, bt = p.y + b.bottom;
        // The box's corners and centre, then a pixel beyond each edge at each
        // corner and left of the bar's centre, where the bar still is.
        const std::vector<Point> inside = {
            {l, t}, {r, t}, {l, bt}, {r, bt}, {(l + r) / 2, (t + bt) / 2}};
        const std::vector<Point> outside = {{l - 1, t},  {l, t - 1},  {r + 1, t},
                                            {r, t - 1},  {l - 1, bt}, {l, bt + 1},
                                            {r + 1, bt}, {r, bt + 1}, {l - 1, p.y}};
        std::vector<std::pair<Point, bool>> cases;
        for (const Point& at : inside) {
            cases.push_back({at, true});
        }
        for (const Point& at : outside) {
            cases.push_back({at, false});
        }
        for (const auto& [at, pressed] : cases) {
            Options o;
            o.start = b.screen;
            Driver d(o);
            d.Click(at);
            SCOPED_TRACE("screen " + std::to_string(b.screen) + " press at " +
                         std::to_string(at.x) + "," + std::to_string(at.y));
            const std::string button =
                "\"event\": \"button\", \"element\": " + std::to_string(b.element) +
                ", \"screen\": " + std::to_string(b.screen);
            EXPECT_EQ(d.Logged(button), pressed);
            EXPECT_EQ(d.Count("\"event\": \"stray_click\""), pressed ? 0 : 1);
            EXPECT_EQ(d.s.Screen() != b.screen, pressed);
        }
    }
}

TEST(SimSession, BonusBoxBlocksMovesUntilClicked) {
    Options o = BoardOptions();
    o.bonusAfter = 1;
    Driver d(o);
    d.DragCells(12, 13);
    d.Wait(3000);
    ASSERT_TRUE(d.s.BonusShown());
    d.DragCells(12, 13);
    EXPECT_TRUE(d.Logged("\"reason\": \"bonus box open\""));
    d.Click({kBonusBox.hit.left + 5, kBonusBox.hit.top + 5});
    EXPECT_TRUE(d.Logged("\"element\": 17"));
    EXPECT_FALSE(d.s.BonusShown());

    // A page too narrow to show the box whole never opens it.
    Driver narrow(o);
    narrow.s.SetPageSize(848, kDefaultPageHeight);
    narrow.DragCells(12, 13);
    narrow.Wait(3000);
    EXPECT_FALSE(narrow.s.BonusShown());
}

TEST(SimSession, HoverFollowsTheMouseAndZoomResetIsLogged) {
    Options o;
    o.start = 12;
    o.zoom = 125;
    Driver d(o);
    EXPECT_EQ(d.s.Screen(), 12);
    d.s.MouseMove(Centre(LayoutOf(12).buttons[0].hit));
    EXPECT_EQ(d.s.Scene(false).hoverElement, 19);
    d.s.MouseMove({5, 5});
    EXPECT_EQ(d.s.Scene(false).hoverElement, 0);
    d.s.ZoomReset(d.now);
    d.Collect();
    EXPECT_TRUE(d.Logged("\"event\": \"zoom_reset\", \"from\": 125"));
    EXPECT_EQ(d.s.Zoom(), 100);
}

}  // namespace
