// Where presses land, end to end: a button found through its bar is clicked
// inside the box around the bar found, and the game takes it as that button,
// in both of the game's looks;
// a drag is checked along its whole path before its button goes down, so a
// window over its middle alone refuses it whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "sim/layout.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/json_lines.h"
#include "tests/win/support/desktop.h"
#include "ui/skin_dialog.h"

namespace {

// Two whole games from the first screen: a few seconds a screen.
constexpr DWORD kGamesWaitMs = 180000;

// "[[a, b, c, d]]" and "[[x, y]]" of an action line: its first target
// rectangle (window coordinates, inclusive) and its first press (screen).
bool ParseRect(const std::string& text, RECT& rc) {
    long l = 0, t = 0, r = 0, b = 0;
    if (std::sscanf(text.c_str(), "[[%ld, %ld, %ld, %ld]", &l, &t, &r, &b) != 4) {
        return false;
    }
    rc = {l, t, r, b};
    return true;
}
bool ParsePoint(const std::string& text, POINT& p) {
    long x = 0, y = 0;
    if (std::sscanf(text.c_str(), "[[%ld, %ld]", &x, &y) != 2) {
        return false;
    }
    p = {x, y};
    return true;
}

// The box around a bar found at p (window coordinates, inclusive), for the
// elements whose click box is given around their bar.
RECT BoxAroundBar(int element, POINT p) {
    if (element == 1) {
        return {p.x - 25, p.y - 5, p.x + 110, p.y + 21};
    }
    return {p.x - 50, p.y - 4, p.x + 70, p.y + 29};
}

// Where the game draws an element's bar, window coordinates of a window of
// the given size: the centre the template is cut at.
POINT BarCentre(unsigned barId, const RECT& game) {
    ksim::WindowGeometry g;
    g.windowWidth = game.right - game.left;
    g.windowHeight = game.bottom - game.top;
    for (const ksim::TemplateCut& cut : ksim::TemplateCuts()) {
        if (cut.id == static_cast<int>(barId)) {
            const ksim::Point p = g.StageToWindow(cut.centre);
            return {p.x, p.y};
        }
    }
    return {-1, -1};
}

class PressPlacesTest : public E2eTest {
protected:
    // Two whole games from the game's first screen in the given look, with
    // automatic play switched on by a real click: every click on elements 1
    // and 4 lands in the box around the bar the game drew, and the game takes
    // it; nothing lands outside the game, no move is refused.
    void PlaysTwoGamesClickingInTheBoxes(const std::string& look) {
        StartDecoy();
        StartGame("--start 1 --seed 31 --moves 2 --look " + look);
        StartTallowin(TestSettings());
        WaitUntilMonitoring();
        ParkCursor();
        m_pApp->ClickButton(kIdAutoPlay);
        ASSERT_TRUE(WaitForGameLog(
            [](const std::vector<std::string>& log) {
                return CountEvents(log, "game_start") >= 3;
            },
            kGamesWaitMs))
            << Diagnostics();
        SwitchOffWithoutInput();

        const std::vector<std::string> trace = m_pApp->Trace();
        struct Button {
            int element;
            unsigned bar;
        };
        for (const Button& button : {Button{1, IDB_ELEMENT1_A}, Button{4, IDB_ELEMENT4_A}}) {
            SCOPED_TRACE(button.element);
            const RECT box = BoxAroundBar(button.element, BarCentre(button.bar, m_rcGame));
            const std::vector<std::string> clicks =
                EventLines(trace, "action", "code", std::to_string(button.element));
            ASSERT_FALSE(clicks.empty()) << Diagnostics();
            for (const std::string& click : clicks) {
                RECT rc = {};
                POINT pressed = {};
                ASSERT_TRUE(ParseRect(JsonField(click, "rects"), rc)) << click;
                ASSERT_TRUE(ParsePoint(JsonField(click, "screen"), pressed)) << click;
                EXPECT_TRUE(EqualRect(&rc, &box)) << click;
                // A random point of the box: never on its right or bottom edge.
                const POINT p = {pressed.x - m_rcGame.left, pressed.y - m_rcGame.top};
                EXPECT_TRUE(p.x >= box.left && p.x < box.right && p.y >= box.top &&
                            p.y < box.bottom)
                    << click;
            }
            // Taken by the game as that button, once.
            EXPECT_EQ(CountEvents(GameLog(), "button", "element", std::to_string(button.element)),
                      1)
                << Diagnostics();
        }
        EXPECT_EQ(CountEvents(GameLog(), "game_end"), 2) << Diagnostics();
        EXPECT_EQ(CountEvents(trace, "fence"), 0) << Diagnostics();
        ExpectNoInputOutsideTheGame();
    }
};

TEST_F(PressPlacesTest, ButtonsFoundThroughTheirBarAreClickedInTheBoxAroundIt) {
    PlaysTwoGamesClickingInTheBoxes("1");
}

// The game's second look: other crystals (their colour away from their
// centres), other button bodies, background and site; the same bars.
TEST_F(PressPlacesTest, TheSecondLookIsPlayedAsTheFirst) {
    PlaysTwoGamesClickingInTheBoxes("2");
}

// The two points of a "points" field [[x0, y0], [x1, y1]].
bool ParsePoints(const std::string& text, POINT& from, POINT& to) {
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (std::sscanf(text.c_str(), "[[%ld, %ld], [%ld, %ld]]", &x0, &y0, &x1, &y1) != 4) {
        return false;
    }
    from = {x0, y0};
    to = {x1, y1};
    return true;
}

TEST_F(PressPlacesTest, AWindowOverTheMiddleOfADragRefusesItBeforeItsPress) {
    StartDecoy();
    StartGame("--start 13 --seed 9 --moves 50");
    StartTallowin(TestSettings());
    WaitUntilMonitoring();
    ParkCursor();
    m_pApp->ClickButton(kIdShowHint);
    ASSERT_TRUE(m_pApp->WaitForEvents("hint result", 1, kStepWaitMs));
    POINT from = {}, to = {};
    const std::string result = EventLines(m_pApp->Trace(), "hint result")[0];
    ASSERT_TRUE(ParsePoints(JsonField(result, "points"), from, to)) << result;
    // A small window over the two-thirds point of the move only: its ends,
    // and the point beside the end the drag passes, stay clear.
    const POINT middle = {from.x + 2 * (to.x - from.x) / 3, from.y + 2 * (to.y - from.y) / 3};
    constexpr int kHalfCover = 6;
    ASSERT_GT(std::abs(to.x - middle.x) + std::abs(to.y - middle.y), 3 * kHalfCover) << result;
    TestWindowOptions options;
    options.className = "TallowinE2eCover";
    options.rect = {m_rcGame.left + middle.x - kHalfCover, m_rcGame.top + middle.y - kHalfCover,
                    m_rcGame.left + middle.x + kHalfCover, m_rcGame.top + middle.y + kHalfCover};
    options.colour = RGB(90, 0, 90);
    options.topmost = true;
    TestWindow cover(options);
    ASSERT_NE(cover.Handle(), nullptr);
    ParkCursor();
    cover.ClearMessages();
    m_pApp->ClickButton(kIdPlayHint);
    ASSERT_TRUE(m_pApp->WaitForEvents("fence", 1, kStepWaitMs)) << Diagnostics();
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", 2, kStepWaitMs));

    const std::vector<std::string> trace = m_pApp->Trace();
    const std::vector<std::string> fences = EventLines(trace, "fence");
    ASSERT_EQ(fences.size(), 1u) << Diagnostics();
    EXPECT_EQ(JsonField(fences[0], "reason"), "another window over the game") << fences[0];
    EXPECT_EQ(JsonField(fences[0], "class"), "TallowinE2eCover") << fences[0];
    EXPECT_EQ(JsonField(fences[0], "after_press"), "false") << fences[0];
    EXPECT_EQ(CountEvents(trace, "action"), 0);
    EXPECT_TRUE(cover.ButtonMessages().empty()) << cover.DescribeMouseMessages();
    const std::vector<std::string> log = GameLog();
    EXPECT_EQ(CountEvents(log, "move"), 0) << m_pSim->Log();
    EXPECT_EQ(CountEvents(log, "button"), 0) << m_pSim->Log();
    ExpectNoInputOutsideTheGame();
}

}  // namespace
