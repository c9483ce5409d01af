// The simulated game as the window drives it: drags, clicks, stray clicks, the
// flow between games, what the browser does to the page, and the event log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "sim/notation.h"
#include "sim/session.h"

using namespace ksim;

namespace {

Point Centre(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct Driver {
    Session s;
    uint32_t now = 1000;
    std::vector<std::string> log;

    explicit Driver(const Options& o) : s(o, 1000) { Collect(); }
    void Collect() {
        for (std::string& line : s.TakeLog()) {
            log.push_back(std::move(line));
        }
    }
    void Drag(Point a, Point b) {
        s.MouseDown(a, a, now, now);
        s.MouseMove(b);
        now += 300;
        s.MouseUp(b, b, now, now);
        Collect();
    }
    void DragCells(int from, int to) { Drag(Centre(CellBox(from)), Centre(CellBox(to))); }
    void Click(Point p) { Drag(p, p); }
    void Wait(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 20) {
            now += 20;
            s.Tick(now);
        }
        Collect();
    }
    bool Logged(const std::string& part) const { return Find(part) < log.size(); }
    // The first line from `from` on that holds part; log.size() if none.
    size_t Find(const std::string& part, size_t from = 0) const {
        for (size_t i = from; i < log.size(); ++i) {
            if (log[i].find(part) != std::string::npos) {
                return i;
            }
        }
        return log.size();
    }
    int Count(const std::string& part) const {
        int n = 0;
        for (const std::string& line : log) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

Options BoardOptions() {
    Options o;
    o.start = kBoardScreen;
    o.seed = 5;
    o.bonusAfter = 0;
    return o;
}

}  // namespace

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

TEST(SimPageEvents, TheScheduleIsReadOrRefusedWithAMessage) {
    const struct {
        std::string text;
        std::vector<ScheduledPageEvent> events;
    } good[] = {
        {"scroll@4000:120,notice@9000:4000:2",
         {{PageEvent::Scroll, 4000, 120, 0}, {PageEvent::Notice, 9000, 4000, 2}}},
        {"scroll@0:-300", {{PageEvent::Scroll, 0, -300, 0}}},
        {"notice@10:5", {{PageEvent::Notice, 10, 5, 0}}},
        // Out of time order, as given: the game sorts them by time.
        {"freeze@700:1500,tab@5:2000,reload@6:0",
         {{PageEvent::Freeze, 700, 1500, 0},
          {PageEvent::OtherTab, 5, 2000, 0},
          {PageEvent::Reload, 6, 0, 0}}},
        {"freeze@86400000:3600000", {{PageEvent::Freeze, 86400000, 3600000, 0}}},
        {"freeze@10:3000:1", {{PageEvent::Freeze, 10, 3000, 1}}},
    };
    for (const auto& c : good) {
        std::vector<ScheduledPageEvent> out;
        std::string error;
        ASSERT_TRUE(ParsePageEvents(c.text, out, error)) << c.text << ": " << error;
        ASSERT_EQ(out.size(), c.events.size()) << c.text;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].event, c.events[i].event) << c.text;
            EXPECT_EQ(out[i].atMs, c.events[i].atMs) << c.text;
            EXPECT_EQ(out[i].amount, c.events[i].amount) << c.text;
            EXPECT_EQ(out[i].place, c.events[i].place) << c.text;
        }
    }
    const std::string kinds = " has an unknown kind (scroll tab notice reload freeze)";
    const struct {
        std::string text, error;
    } bad[] = {
        {"", "'' needs KIND@AT_MS:AMOUNT"},
        {"scroll@1:10,", "'' needs KIND@AT_MS:AMOUNT"},
        {"scroll 1:10", "'scroll 1:10' needs KIND@AT_MS:AMOUNT"},
        {"jump@100:5", "'jump@100:5'" + kinds},
        {"Scroll@100:5", "'Scroll@100:5'" + kinds},
        {"scroll@100", "'scroll@100' needs scroll@AT_MS:AMOUNT"},
        {"tab@100:", "'tab@100:' needs an amount from 0 to 3600000"},
        {"scroll@1:10:2", "'scroll@1:10:2' needs scroll@AT_MS:AMOUNT"},
        {"notice@1:100:2:0", "'notice@1:100:2:0' needs notice@AT_MS:MS[:PLACE]"},
        {"scroll@-5:10", "'scroll@-5:10' needs a time from 0 to 86400000 ms"},
        {"scroll@x:10", "'scroll@x:10' needs a time from 0 to 86400000 ms"},
        {"reload@86400001:0", "'reload@86400001:0' needs a time from 0 to 86400000 ms"},
        {"tab@100:-5", "'tab@100:-5' needs an amount from 0 to 3600000"},
        {"scroll@1:+10", "'scroll@1:+10' needs an amount from -3600000 to 3600000"},
        {"scroll@1: 10", "'scroll@1: 10' needs an amount from -3600000 to 3600000"},
        {"scroll@1:-", "'scroll@1:-' needs an amount from -3600000 to 3600000"},
        {"freeze@1:99999999999", "'freeze@1:99999999999' needs an amount from 0 to 3600000"},
        {"notice@1:100:3", "'notice@1:100:3' needs a place from 0 to 2"},
        {"notice@1:100:-1", "'notice@1:100:-1' needs a place from 0 to 2"},
        {"notice@1:100:", "'notice@1:100:' needs a place from 0 to 2"},
        {"freeze@1:100:2", "'freeze@1:100:2' needs a start from 0 to 1"},
        {"freeze@1:100:1:0", "'freeze@1:100:1:0' needs freeze@AT_MS:MS[:START]"},
    };
    for (const auto& c : bad) {
        std::vector<ScheduledPageEvent> out = {{PageEvent::OtherTab, 1, 1, 0}};
        std::string error;
        EXPECT_FALSE(ParsePageEvents(c.text, out, error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(out.size(), 1u) << "a refused schedule leaves the old one: " << c.text;
    }
}

TEST(SimOptions, BadOptionsAreRefusedWithAMessage) {
    const std::string notScreen = " is not a screen code (1 2 3 8 9 10 12 13)";
    const struct {
        std::vector<std::string> args;
        std::string error;
    } bad[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x"}, "--seed needs a number"},
        {{"--seed", "-1"}, "--seed needs a number"},
        {{"--moves", "-1"}, "--moves needs a number from 0 to 100000"},
        {{"--time", "1s"}, "--time needs a number from 0 to 100000"},
        {{"--bonus-after", "100001"}, "--bonus-after needs a number from 0 to 100000"},
        {{"--hover"}, "--hover needs a value"},
        {{"--zoom", "5000"}, "--zoom needs a number from 25 to 500"},
        {{"--zoom", "24"}, "--zoom needs a number from 25 to 500"},
        {{"--look", "0"}, "--look needs a number from 1 to 2"},
        {{"--look", "3"}, "--look needs a number from 1 to 2"},
        {{"--window", "800"}, "--window needs WIDTHxHEIGHT, each 200 to 8000"},
        {{"--window", "10x10"}, "--window needs WIDTHxHEIGHT, each 200 to 8000"},
        {{"--window"}, "--window needs a value"},
        {{"--pos", "5"}, "--pos needs X,Y"},
        {{"--pos", "-8001,0"}, "--pos needs X,Y"},
        {{"--flow", "8,13"}, "--flow: '13' is not a screen code between games (1 2 3 8 9 10 12)"},
        {{"--flow", "8,,9"}, "--flow: '' is not a screen code between games (1 2 3 8 9 10 12)"},
        {{"--flow"}, "--flow needs a value"},
        {{"--log"}, "--log needs a value"},
        {{"--start", "4"}, "--start: 4" + notScreen},
        {{"--start", "13", "--art"}, "--art needs a value"},
        {{"--page-events"}, "--page-events needs a value"},
        {{"--page-events", "scroll@1:2,jump@3:4"},
         "--page-events: 'jump@3:4' has an unknown kind (scroll tab notice reload freeze)"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--seed", "1", "render"}, "unknown option 'render'"},
        // The picture's own options mean nothing to the window.
        {{"--bonus"}, "unknown option '--bonus'"},
        {{"--move", "1,2"}, "unknown option '--move'"},
        {{"--at", "5"}, "unknown option '--at'"},
        {{"--out", "x.bmp"}, "unknown option '--out'"},
        {{"--board", "G1"}, "unknown option '--board'"},
        {{"--screen", "13"}, "--screen belongs to render"},
        {{"--screen", "4"}, "--screen: 4" + notScreen},
        {{"render"}, "render needs --screen CODE"},
        {{"render", "--screen", "5"}, "--screen: 5" + notScreen},
        {{"render", "--screen", "x"}, "--screen needs a number from 0 to 100000"},
        {{"render", "--screen", "13", "--move", "3,25"}, "--move needs FROM,TO, cells 0 to 24"},
        {{"render", "--screen", "13", "--move"}, "--move needs a value"},
        {{"render", "--screen", "13", "--at", "x"}, "--at needs milliseconds"},
        {{"render", "--screen", "13", "--out"}, "--out needs a value"},
        {{"render", "--screen", "13", "x"}, "unknown option 'x'"},
    };
    for (const auto& c : bad) {
        Options o;
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, o, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--seed", "7", "--moves", "3", "--flow", "12,9", "--window",
                              "900x700", "--pos", "-5,20", "--home-icon", "--log", "x.log"},
                             o, error))
        << error;
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.flow, (std::vector<int>{12, 9}));
    EXPECT_EQ(o.windowWidth, 900);
    EXPECT_EQ(o.posX, -5);
    EXPECT_TRUE(o.homeIcon);
}

TEST(SimOptions, EveryOptionLandsInItsField) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--seed",
                              "9223372036854775807",
                              "--moves",
                              "0",
                              "--time",
                              "60",
                              "--flow",
                              "8",
                              "--start",
                              "12",
                              "--window",
                              "200x8000",
                              "--pos",
                              "-8000,8000",
                              "--home-icon",
                              "--log",
                              "g.log",
                              "--bonus-after",
                              "5",
                              "--zoom",
                              "25",
                              "--art",
                              "art",
                              "--hover",
                              "19",
                              "--page-events",
                              "notice@5:10:1",
                              "--look",
                              "2"},
                             o, error))
        << error;
    EXPECT_FALSE(o.render);
    EXPECT_EQ(o.seed, 9223372036854775807u);
    EXPECT_EQ(o.moves, 0);
    EXPECT_EQ(o.timeLimit, 60);
    EXPECT_EQ(o.flow, (std::vector<int>{8}));
    EXPECT_EQ(o.start, 12);
    EXPECT_EQ(o.windowWidth, 200);
    EXPECT_EQ(o.windowHeight, 8000);
    EXPECT_TRUE(o.posSet);
    EXPECT_EQ(o.posX, -8000);
    EXPECT_EQ(o.posY, 8000);
    EXPECT_TRUE(o.homeIcon);
    EXPECT_EQ(o.logFile, "g.log");
    EXPECT_EQ(o.bonusAfter, 5);
    EXPECT_EQ(o.zoom, 25);
    EXPECT_EQ(o.artDir, "art");
    EXPECT_EQ(o.hover, 19);
    ASSERT_EQ(o.pageEvents.size(), 1u);
    EXPECT_EQ(o.pageEvents[0].event, PageEvent::Notice);
    EXPECT_EQ(o.pageEvents[0].atMs, 5u);
    EXPECT_EQ(o.pageEvents[0].amount, 10);
    EXPECT_EQ(o.pageEvents[0].place, 1);
    EXPECT_EQ(o.look, 2);
    // The window draws what the session's scene says.
    EXPECT_EQ(Session(o, 0).Scene(false).look, 2);

    Options r;
    ASSERT_TRUE(
        ParseOptions({"render", "--board", "G1", "--screen", "9", "--out", "s.bmp", "--bonus",
                      "--move", "0,24", "--at", "100000", "--zoom", "500", "--look", "2"},
                     r, error))
        << error;
    EXPECT_TRUE(r.render);
    EXPECT_EQ(r.screen, 9);
    EXPECT_TRUE(r.boardSet);
    EXPECT_EQ(r.board, "G1");
    EXPECT_EQ(r.out, "s.bmp");
    EXPECT_TRUE(r.bonus);
    EXPECT_EQ(r.moveFrom, 0);
    EXPECT_EQ(r.moveTo, 24);
    EXPECT_EQ(r.atMs, 100000);
    EXPECT_EQ(r.zoom, 500);
    EXPECT_EQ(r.look, 2);
}

#ifndef _WIN32
TEST(SimCommand, BadOptionsExitWithStatusTwo) {
    const std::string exe = KORVANE_SIM_EXE;
    auto status = [&](const std::string& args) {
        int raw = std::system((exe + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status("render --screen 13"), 0);
    EXPECT_EQ(status("render --screen 4"), 2);
    EXPECT_EQ(status("render --screen 13 --board 'G1 G1'"), 2);
    EXPECT_EQ(status("--moves many"), 2);
    EXPECT_EQ(status("render --screen 13 --page-events scroll@1:-20"), 0);
    EXPECT_EQ(status("render --screen 13 --page-events notice@1:20:3"), 2);
    EXPECT_EQ(status("render --screen 13 --out /nonexistent/dir/x.bmp"), 2);
}
#endif
