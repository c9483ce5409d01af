// What the browser does to the simulated game's page: scrolls, notices, other
// tabs, reloads and a page that stands still, each logged.
#include <gtest/gtest.h>

#include "sim/notation.h"
#include "sim/session.h"
#include "tests/unit/sim/session_driver.h"

using namespace ksim;

namespace {

TEST(SimPage, EachEventLogsItsStartAndItsEnd) {
    const struct {
        const char* kind;
        std::function<void(Driver&)> run;  // starts the event at t 0 and lets it end
        std::string start, end;
    } cases[] = {
        {"scroll",
         [](Driver& d) {
             d.s.Scroll(120, d.now);
             d.Wait(300);
         },
         "{\"t\": 0, \"event\": \"page\", \"kind\": \"scroll\", \"phase\": \"start\", \"by\": 120}",
         "{\"t\": 200, \"event\": \"page\", \"kind\": \"scroll\", \"phase\": \"end\", \"offset\": "
         "120}"},
        {"tab",
         [](Driver& d) {
             d.s.ShowOtherTab(500, d.now);
             d.Wait(600);
         },
         "{\"t\": 0, \"event\": \"page\", \"kind\": \"tab\", \"phase\": \"start\", \"ms\": 500}",
         "{\"t\": 500, \"event\": \"page\", \"kind\": \"tab\", \"phase\": \"end\"}"},
        // The board's notice in window coordinates: the page lies at (4, 59) of the
        // window and the stage at (8, 8) of the page.
        {"notice",
         [](Driver& d) {
             d.s.ShowNotice(500, 2, d.now);
             d.Wait(600);
         },
         "{\"t\": 0, \"event\": \"page\", \"kind\": \"notice\", \"phase\": \"start\", \"ms\": 500, "
         "\"place\": 2, \"rect\": [26, 447, 275, 624]}",
         "{\"t\": 500, \"event\": \"page\", \"kind\": \"notice\", \"phase\": \"end\"}"},
        // Amount 0: the blank page's usual time.
        {"reload",
         [](Driver& d) {
             d.s.Reload(0, d.now);
             d.Wait(900);
         },
         "{\"t\": 0, \"event\": \"page\", \"kind\": \"reload\", \"phase\": \"start\", \"ms\": 800, "
         "\"points_lost\": 0}",
         "{\"t\": 800, \"event\": \"page\", \"kind\": \"reload\", \"phase\": \"end\"}"},
        {"freeze",
         [](Driver& d) {
             const uint32_t from = d.now;
             d.now += d.s.FreezeBegins(300, d.now);
             d.s.FreezeEnded(from, d.now);
             d.Collect();
         },
         "{\"t\": 0, \"event\": \"page\", \"kind\": \"freeze\", \"phase\": \"start\", \"ms\": 300}",
         "{\"t\": 300, \"event\": \"page\", \"kind\": \"freeze\", \"phase\": \"end\"}"},
    };
    for (const auto& c : cases) {
        Driver d(BoardOptions());
        c.run(d);
        const size_t start = d.Find(c.start), end = d.Find(c.end);
        EXPECT_LT(start, d.log.size()) << c.kind;
        EXPECT_LT(end, d.log.size()) << c.kind;
        EXPECT_LT(start, end) << c.kind;
        EXPECT_EQ(d.Count("\"event\": \"page\""), 2) << c.kind;
        EXPECT_EQ(d.s.Scene(false).shown, PageShown::Game) << c.kind;
        EXPECT_FALSE(d.s.Scene(false).notice) << c.kind;
    }
}

TEST(SimPage, ANewEventEndsTheRunningOneOfItsKindFirst) {
    Driver d(BoardOptions());
    d.s.ShowNotice(1000, 0, d.now);
    d.Wait(400);
    d.s.ShowNotice(1000, 1, d.now);
    d.Collect();
    const size_t firstEnd = d.Find("\"kind\": \"notice\", \"phase\": \"end\"");
    EXPECT_LT(firstEnd, d.Find("\"place\": 1"));
    EXPECT_EQ(d.s.Scene(false).noticeBox, NoticeBox(NoticePlace::BottomLeft));
    // The later one lasts its own time.
    d.Wait(800);
    EXPECT_TRUE(d.s.Scene(false).notice);
    d.Wait(200);
    EXPECT_FALSE(d.s.Scene(false).notice);

    // A scroll cut short ends where it stood; the next goes on from there.
    d.s.Scroll(200, d.now);
    d.Wait(100);
    const int stood = d.s.Page().View().scroll;
    d.s.Scroll(100, d.now);
    d.Wait(300);
    EXPECT_TRUE(d.Logged("\"phase\": \"end\", \"offset\": " + std::to_string(stood) + "}"));
    EXPECT_EQ(d.s.Page().View().scroll, stood + 100);
    EXPECT_EQ(d.Count("\"kind\": \"scroll\", \"phase\": \"end\""), 2);
}

TEST(SimPage, ScrollMovesTheStageSmoothlyAndKeepsInsideThePage) {
    Driver d(BoardOptions());
    // The default page: 1040 x 616, the stage at (8, 8) of it, 480 pixels of site below.
    const Point client{100, 200};
    EXPECT_EQ(d.s.PageToStage(client), (Point{92, 192}));
    d.s.Scroll(120, d.now);
    d.Wait(100);
    const int halfway = d.s.Page().View().scroll;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 120);
    EXPECT_FALSE(d.Logged("\"phase\": \"end\""));
    d.Wait(200);
    EXPECT_EQ(d.s.Scene(false).scroll, 120);
    EXPECT_EQ(d.s.PageToStage(client), (Point{92, 312}));

    const struct {
        int by;
        int offset;
    } clamps[] = {{5000, 480}, {-10000, 0}, {-5, 0}, {479, 479}, {2, 480}};
    for (const auto& c : clamps) {
        d.s.Scroll(c.by, d.now);
        d.Wait(300);
        EXPECT_EQ(d.s.Page().View().scroll, c.offset) << c.by;
        EXPECT_EQ(d.log.back(), "{\"t\": " + std::to_string(d.now - 1000 - 100) +
                                    ", \"event\": \"page\", \"kind\": \"scroll\", \"phase\": "
                                    "\"end\", \"offset\": " +
                                    std::to_string(c.offset) + "}");
    }
    // A taller window shows more of the page: the offset keeps it filled.
    d.s.SetPageSize(1040, 1000);
    EXPECT_EQ(d.s.Page().View().scroll, 96);
    // Zoomed to 200 %, the page's pixels are twice as big: the mapping divides, then scrolls.
    d.s.SetPageSize(1040, 616);
    d.s.ZoomBy(100, d.now);
    d.s.Scroll(300 - 96, d.now);
    d.Wait(300);
    EXPECT_EQ(d.s.PageToStage(client), (Point{50, 100 - 8 + 300}));
}

TEST(SimPage, ReloadLosesTheGameKeepsTheZoomAndShowsTheFirstScreen) {
    Options o = BoardOptions();
    o.seed = 1;  // its first move, the middle crystal to the right, scores
    o.zoom = 110;
    Driver d(o);
    d.DragCells(12, 13);
    d.Wait(2000);
    const int points = d.s.GameState().Points();
    ASSERT_GT(points, 0);
    const std::string board = FormatGrid(d.s.GameState().Board());
    d.s.Scroll(100, d.now);
    d.Wait(300);
    d.s.Scroll(50, d.now);  // under way when the page goes
    d.s.ShowNotice(5000, 0, d.now);
    d.s.ShowOtherTab(5000, d.now);
    d.s.Reload(0, d.now);
    d.Collect();
    const size_t start = d.Find(
        "\"kind\": \"reload\", \"phase\": \"start\", \"ms\": 800, "
        "\"points_lost\": " +
        std::to_string(points) + "}");
    ASSERT_LT(start, d.log.size());
    // What the old page had ends with it.
    EXPECT_LT(d.Find("\"kind\": \"tab\", \"phase\": \"end\""), start);
    EXPECT_LT(d.Find("\"kind\": \"notice\", \"phase\": \"end\""), start);
    EXPECT_LT(d.Find("\"kind\": \"scroll\", \"phase\": \"end\", \"offset\": 0}"), start);
    EXPECT_EQ(d.s.Scene(false).shown, PageShown::Blank);
    d.Wait(780);
    EXPECT_EQ(d.s.Scene(false).shown, PageShown::Blank);
    d.Wait(20);
    const size_t end = d.Find("\"kind\": \"reload\", \"phase\": \"end\"");
    ASSERT_LT(end + 1, d.log.size());
    EXPECT_EQ(d.log[end + 1], "{\"t\": " + std::to_string(d.now - 1000) +
                                  ", \"event\": \"screen\", \"screen\": 13}");
    EXPECT_TRUE(d.Logged("\"event\": \"game_start\", \"game\": 1"));
    EXPECT_EQ(d.Count("\"event\": \"game_start\""), 2);
    EXPECT_FALSE(d.Logged("\"event\": \"game_end\""));
    EXPECT_EQ(d.s.Scene(false).shown, PageShown::Game);
    EXPECT_EQ(d.s.Zoom(), 110);
    EXPECT_EQ(d.s.Page().View().scroll, 0);
    EXPECT_EQ(d.s.GameState().Points(), 0);
    EXPECT_EQ(d.s.GameState().MovesMade(), 0);
    EXPECT_NE(FormatGrid(d.s.GameState().Board()), board);
    d.DragCells(12, 13);
    EXPECT_TRUE(d.Logged("\"from\": 12, \"to\": 13, \"accepted\": true"));
}

TEST(SimPage, ReloadStartsTheFlowAgainAndItsBlankPageRunsNoClock) {
    // Started on the lobby, played into a game with a one-second limit: the
    // blank page outlasts the limit, and still no game ends.
    Options o;
    o.start = 2;
    o.timeLimit = 1;
    Driver d(o);
    d.Click(Centre(LayoutOf(2).buttons[0].hit));
    ASSERT_EQ(d.s.Screen(), kBoardScreen);
    d.s.Reload(3000, d.now);
    d.Wait(2980);
    EXPECT_FALSE(d.Logged("\"event\": \"game_end\""));
    d.Wait(20);
    EXPECT_EQ(d.s.Screen(), 2);
    EXPECT_EQ(d.log.back(), "{\"t\": " + std::to_string(d.now - 1000) +
                                ", \"event\": \"screen\", \"screen\": 2}");

    // A game that has ended is not lost by a reload.
    Options won = BoardOptions();
    won.seed = 1;
    Driver e(won);
    e.DragCells(12, 13);
    e.Wait(2000);
    ASSERT_GT(e.s.GameState().Points(), 0);
    e.Click(Centre(kExitButton.hit));
    ASSERT_EQ(e.s.Screen(), 3);
    e.s.Reload(100, e.now);
    e.Collect();
    EXPECT_TRUE(e.Logged("\"ms\": 100, \"points_lost\": 0}"));
}

TEST(SimPage, PressesOnTheNoticeOrAnotherPageNeverReachTheGame) {
    const struct {
        const char* what;
        int screen;
        std::function<void(Session&, uint32_t)> cover;
        Point press, release;
        const char* on;
    } cases[] = {
        {"board notice over a cell of the middle column", kBoardScreen,
         [](Session& s, uint32_t now) { s.ShowNotice(5000, 2, now); }, Centre(CellBox(17)),
         Centre(CellBox(16)), "notice"},
        {"corner notice over screen 8's Next", 8,
         [](Session& s, uint32_t now) { s.ShowNotice(5000, 0, now); },
         Centre(LayoutOf(8).buttons[0].hit), Centre(LayoutOf(8).buttons[0].hit), "notice"},
        {"corner notice over screen 1's Continue",
         1,
         [](Session& s, uint32_t now) { s.ShowNotice(5000, 1, now); },
         {420, 540},
         {420, 540},
         "notice"},
        {"another tab", kBoardScreen, [](Session& s, uint32_t now) { s.ShowOtherTab(5000, now); },
         Centre(CellBox(12)), Centre(CellBox(13)), "other page"},
        {"a reload's blank page", kBoardScreen,
         [](Session& s, uint32_t now) { s.Reload(5000, now); }, Centre(CellBox(12)),
         Centre(CellBox(13)), "other page"},
    };
    for (const auto& c : cases) {
        Options o = BoardOptions();
        o.start = c.screen;
        Driver d(o);
        c.cover(d.s, d.now);
        d.Drag(c.press, c.release);
        EXPECT_TRUE(d.Logged("\"event\": \"stray_click\", \"at\": [" + std::to_string(c.press.x) +
                             ", " + std::to_string(c.press.y) + "], \"screen\": " +
                             std::to_string(c.screen) + ", \"on\": \"" + c.on + "\"}"))
            << c.what;
        EXPECT_FALSE(d.Logged("\"event\": \"move\"")) << c.what;
        EXPECT_FALSE(d.Logged("\"event\": \"button\"")) << c.what;
        EXPECT_EQ(d.s.Screen(), c.screen) << c.what;
        EXPECT_EQ(d.s.GameState().MovesMade(), 0) << c.what;
        // Nor does the mouse over it light a button.
        d.s.MouseMove(c.press);
        EXPECT_EQ(d.s.Scene(false).hoverElement, 0) << c.what;
    }
    // A notice outside the three places is refused.
    Driver d(BoardOptions());
    EXPECT_FALSE(d.s.ShowNotice(1000, 3, d.now));
    EXPECT_FALSE(d.s.ShowNotice(1000, -1, d.now));
    d.Collect();
    EXPECT_FALSE(d.Logged("\"kind\": \"notice\""));
}

TEST(SimPage, ADragOnACellWorksAgainOnceTheNoticeIsGone) {
    Driver d(BoardOptions());
    d.s.ShowNotice(1000, 2, d.now);
    d.DragCells(17, 16);
    EXPECT_FALSE(d.Logged("\"event\": \"move\""));
    // Beside the notice the game still plays.
    d.DragCells(12, 13);
    EXPECT_TRUE(d.Logged("\"from\": 12, \"to\": 13, \"accepted\": true"));
    d.Wait(2000);
    ASSERT_TRUE(d.Logged("\"kind\": \"notice\", \"phase\": \"end\""));
    d.DragCells(17, 16);
    EXPECT_TRUE(d.Logged("\"from\": 17, \"to\": 16, \"accepted\": true"));
}

TEST(SimPage, APressSentBeforeWhatCoversTheGameCameIsMarkedInFlight) {
    const struct {
        const char* on;
        std::function<void(Session&, uint32_t)> cover;
    } cases[] = {
        {"notice", [](Session& s, uint32_t now) { s.ShowNotice(5000, 2, now); }},
        {"other page", [](Session& s, uint32_t now) { s.ShowOtherTab(5000, now); }},
        {"other page", [](Session& s, uint32_t now) { s.Reload(5000, now); }},
    };
    const Point a = Centre(CellBox(17));
    for (const auto& c : cases) {
        Driver d(BoardOptions());
        const uint32_t came = d.now;
        c.cover(d.s, came);
        d.Collect();
        const std::string stray = std::string("\"on\": \"") + c.on + "\"";
        // Sent a moment before it came, handled after: on its way to the game.
        d.s.MouseDown(a, a, came + 5, came - 1);
        d.s.MouseUp(a, a, came + 6, came - 1);
        d.Collect();
        EXPECT_TRUE(d.Logged(stray + ", \"in_flight\": true}")) << c.on;
        // Sent once it showed: a press on it.
        d.s.MouseDown(a, a, came + 10, came);
        d.s.MouseUp(a, a, came + 11, came);
        d.Collect();
        EXPECT_TRUE(d.Logged(stray + "}")) << c.on;
    }
}

TEST(SimPage, InputSentWhileThePageStoodStillIsMarkedQueued) {
    Driver d(BoardOptions());
    const uint32_t from = d.now;
    d.now += d.s.FreezeBegins(500, d.now);
    d.s.FreezeEnded(from, d.now);
    // Sent during the stop, handled after it, in order.
    const Point a = Centre(CellBox(12)), b = Centre(CellBox(13)), sky{1000, 590};
    d.s.MouseDown(a, a, d.now, from + 100);
    d.s.MouseUp(b, b, d.now, d.now + 1);  // released after: the press alone waited
    d.s.MouseDown(sky, sky, d.now, from + 300);
    d.s.MouseUp(sky, sky, d.now, from + 300);
    d.s.StrayClick({50, 30}, d.now, from + 500);
    d.Collect();
    EXPECT_TRUE(d.Logged("\"accepted\": true"));
    EXPECT_TRUE(d.Logged(", \"down\": 500, \"queued\": true}"));
    EXPECT_TRUE(d.Logged("\"at\": [1000, 590], \"screen\": 13, \"queued\": true}"));
    EXPECT_TRUE(d.Logged("\"at\": [50, 30], \"screen\": 13, \"queued\": true}"));
    // Sent before or after it: no mark.
    d.Wait(2000);
    d.s.MouseDown(sky, sky, d.now, from - 1);
    d.s.MouseUp(sky, sky, d.now, from - 1);
    d.Drag(a, b);
    d.Collect();
    EXPECT_EQ(d.Count("\"queued\": true"), 3);
    EXPECT_EQ(d.Count("\"event\": \"stray_click\""), 3);

    // A click whose release waited counts as queued too.
    Options o;
    o.start = 8;
    Driver e(o);
    const Point next = Centre(LayoutOf(8).buttons[0].hit);
    e.s.MouseDown(next, next, e.now, e.now);
    e.now += 50;
    const uint32_t stop = e.now;
    e.now += e.s.FreezeBegins(300, e.now);
    e.s.FreezeEnded(stop, e.now);
    e.s.MouseUp(next, next, e.now, stop + 10);
    e.Collect();
    EXPECT_TRUE(
        e.Logged("\"event\": \"button\", \"element\": 9, \"screen\": 8, \"queued\": true}"));
}

}  // namespace
