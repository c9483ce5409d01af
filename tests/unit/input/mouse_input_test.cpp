// The input driver's decisions: event coordinates, button flags, random
// points, drag paths and the checks before each move code.
#include <gtest/gtest.h>

#include <array>

#include "input/mouse_input.h"

TEST(MouseInput, AbsoluteCoordinatesSpanTheDesktop) {
    struct Case {
        int x, y;
        DesktopArea desktop;
        int dx, dy;
    } cases[] = {
        // A single display: the primary display's numbers.
        {959, 539, {0, 0, 1920, 1080}, 32750, 32737},
        {0, 0, {0, 0, 1920, 1080}, 0, 0},
        {1919, 1079, {0, 0, 1920, 1080}, 65535, 65535},
        {400, 300, {0, 0, 800, 600}, 32808, 32822},
        {5, 5, {0, 0, 1, 1}, 0, 0},  // a one-pixel display does not divide by zero
        // A 1280 x 1024 monitor left of the primary display: the origin is negative.
        {-1280, 0, {-1280, 0, 3200, 1080}, 0, 0},
        {-300, 200, {-1280, 0, 3200, 1080}, 20076, 12147},
        {959, 539, {-1280, 0, 3200, 1080}, 45868, 32737},
        {1919, 1079, {-1280, 0, 3200, 1080}, 65535, 65535},
        // A monitor above the primary display.
        {100, -500, {0, -1024, 1920, 2104}, 3415, 16329},
        {959, 539, {0, -1024, 1920, 2104}, 32750, 48707},
    };
    for (const Case& c : cases) {
        const PixelPoint p = AbsoluteMouseCoords(c.x, c.y, c.desktop);
        EXPECT_EQ(p.x, c.dx) << c.x << "," << c.y << " from " << c.desktop.left << ","
                             << c.desktop.top;
        EXPECT_EQ(p.y, c.dy) << c.x << "," << c.y << " from " << c.desktop.left << ","
                             << c.desktop.top;
    }
}

TEST(MouseInput, MovesOffThePrimaryDisplaySpanTheVirtualDesktop) {
    const DesktopArea primary = {0, 0, 1920, 1080};
    const DesktopArea desktop = {-1280, 0, 3200, 1080};
    struct Case {
        int x, y;
        std::uint32_t flags;
        int dx, dy;
    } cases[] = {
        {959, 539, kMouseMoveAbsolute, 32750, 32737},  // the primary display's numbers
        {0, 0, kMouseMoveAbsolute, 0, 0},
        {1919, 1079, kMouseMoveAbsolute, 65535, 65535},
        {-300, 200, kMouseMoveAbsoluteVirtual, 20076, 12147},
        {-1, 0, kMouseMoveAbsoluteVirtual, 26201, 0},
    };
    for (const Case& c : cases) {
        const AbsoluteMove move = AbsoluteMoveTo(c.x, c.y, primary, desktop);
        EXPECT_EQ(move.flags, c.flags) << c.x << "," << c.y;
        EXPECT_EQ(move.coords.x, c.dx) << c.x << "," << c.y;
        EXPECT_EQ(move.coords.y, c.dy) << c.x << "," << c.y;
    }
}

TEST(MouseInput, FenceLetsAPressThroughOnlyOntoTheUncoveredGame) {
    // The game at (-1200, 0) .. (-101, 819) on a monitor left of the primary display.
    const PixelRect game = {-1200, 0, -101, 819};
    constexpr std::uintptr_t kGame = 0x1234;
    constexpr std::uintptr_t kOther = 0x5678;
    struct Case {
        bool exists;
        PixelPoint point;
        std::uintptr_t under;
        std::uintptr_t front;
        FenceVerdict verdict;
    } cases[] = {
        {true, {-700, 400}, kGame, kGame, FenceVerdict::Clear},
        {true, {-1200, 0}, kGame, kGame, FenceVerdict::Clear},  // the corners are the game's
        {true, {-101, 819}, kGame, kGame, FenceVerdict::Clear},
        {true, {-100, 400}, kGame, kGame, FenceVerdict::OutsideGame},  // one past the right edge
        {true, {-700, 820}, kGame, kGame, FenceVerdict::OutsideGame},
        {true, {-1201, 400}, kGame, kGame, FenceVerdict::OutsideGame},
        {true, {700, 400}, kGame, kGame, FenceVerdict::OutsideGame},
        {true, {-700, 400}, kOther, kGame, FenceVerdict::Covered},
        {true, {-700, 400}, kOther, kOther, FenceVerdict::Covered},  // the nearer reason
        {true, {-700, 400}, 0, kGame, FenceVerdict::NoWindow},
        {false, {-700, 400}, kGame, kGame, FenceVerdict::GameGone},
        // Another window in front beside the game, or none at all.
        {true, {-700, 400}, kGame, kOther, FenceVerdict::NotInFront},
        {true, {-700, 400}, kGame, 0, FenceVerdict::NotInFront},
    };
    for (const Case& c : cases) {
        FenceFacts facts;
        facts.gameExists = c.exists;
        facts.gameRect = game;
        facts.point = c.point;
        facts.game = kGame;
        facts.under = c.under;
        facts.foreground = c.front;
        EXPECT_EQ(JudgeFence(facts), c.verdict)
            << c.point.x << "," << c.point.y << " under " << c.under << " front " << c.front;
    }
    // A browser with a window for its page: only the page is the game's.
    FenceFacts facts;
    facts.gameExists = true;
    facts.gameRect = game;
    facts.point = {-700, 400};
    facts.game = facts.under = facts.foreground = kGame;
    facts.pageKnown = true;
    EXPECT_EQ(JudgeFence(facts), FenceVerdict::OutsidePage) << "on its toolbar";
    facts.inPage = true;
    EXPECT_EQ(JudgeFence(facts), FenceVerdict::Clear) << "on its page";
    facts.under = kOther;
    EXPECT_EQ(JudgeFence(facts), FenceVerdict::Covered) << "covered comes first";
}

TEST(MouseInput, ButtonFlagsExchangePrimaryAndSecondaryWhenSwapped) {
    struct Case {
        int button;
        bool swapped, drag;
        std::uint32_t down, up;
    } cases[] = {
        {0, false, false, 2, 4}, {0, true, false, 8, 16},   {1, false, false, 8, 16},
        {1, true, false, 2, 4},  {2, false, false, 32, 64}, {2, true, false, 32, 64},
        {0, false, true, 2, 4},  {0, true, true, 8, 16},    {1, true, true, 2, 4},
        {2, false, true, 8, 16},  // a drag knows only left and right
    };
    for (const Case& c : cases) {
        const ButtonFlags f =
            c.drag ? DragButtonFlags(c.button, c.swapped) : ClickButtonFlags(c.button, c.swapped);
        EXPECT_EQ(f.down, c.down) << c.button << c.swapped << c.drag;
        EXPECT_EQ(f.up, c.up) << c.button << c.swapped << c.drag;
    }
}

TEST(MouseInput, RandomPointStaysOffTheRightAndBottomEdges) {
    PixelPoint p;
    ASSERT_TRUE(PickPointInRect({10, 20, 16, 26}, 0, 0, p));
    EXPECT_EQ(p, (PixelPoint{10, 20}));
    ASSERT_TRUE(PickPointInRect({10, 20, 16, 26}, 32767, 5, p));
    EXPECT_EQ(p, (PixelPoint{10 + 32767 % 6, 25}));
    ASSERT_TRUE(PickPointInRect({10, 20, 11, 21}, 999, 999, p));
    EXPECT_EQ(p, (PixelPoint{10, 20}));
    // No point to pick: zero or negative width or height.
    p = {-7, -7};
    EXPECT_FALSE(PickPointInRect({10, 20, 10, 26}, 1, 1, p));
    EXPECT_FALSE(PickPointInRect({10, 20, 16, 20}, 1, 1, p));
    EXPECT_FALSE(PickPointInRect({0, 0, 0, 0}, 1, 1, p));
    EXPECT_FALSE(PickPointInRect({16, 20, 10, 26}, 1, 1, p));
    EXPECT_EQ(p, (PixelPoint{-7, -7}));
}

TEST(MouseInput, DragPathThroughInBetweenPoints) {
    using Path = std::vector<PixelPoint>;
    EXPECT_EQ(DragPath({100, 100}, {400, 100}, 1),
              (Path{{200, 100}, {300, 100}, {401, 99}, {400, 100}}));
    // Backwards and upwards the steps go toward B too.
    EXPECT_EQ(DragPath({400, 400}, {100, 100}, 1),
              (Path{{300, 300}, {200, 200}, {101, 99}, {100, 100}}));
    // No in-between flag: halves; only the low byte counts.
    EXPECT_EQ(DragPath({100, 100}, {100, 300}, 0), (Path{{100, 200}, {101, 299}, {100, 300}}));
    EXPECT_EQ(DragPath({100, 100}, {100, 300}, 0x100), (Path{{100, 200}, {101, 299}, {100, 300}}));
    // Integer steps: 100 / 3 = 33.
    EXPECT_EQ(DragPath({0, 0}, {100, 0}, 1), (Path{{33, 0}, {66, 0}, {101, -1}, {100, 0}}));
}

namespace {

// A game window of 800 x 600 with element 21 and element 5 laid out.
struct Fixture {
    std::array<PixelRect, 30> elements{};
    MoveContext ctx;
    Fixture() {
        elements[5] = {100, 200, 140, 220};
        elements[21] = {300, 400, 380, 430};
        elements[7] = {790, 590, 810, 600};  // reaches out of the window
        ctx.autoPlay = true;
        ctx.alwaysPlayAgain = false;
        ctx.gameForeground = true;
        ctx.windowWidth = 800;
        ctx.windowHeight = 600;
        ctx.movePoints[0] = {250, 150};
        ctx.movePoints[1] = {343, 150};
        ctx.elements = elements.data();
        ctx.elementCount = 30;
    }
};

}  // namespace

TEST(MouseInput, ChecksBeforeEachCode) {
    struct Case {
        const char* name;
        bool autoPlay, alwaysPlayAgain, playHint, foreground;
        int code;
        MoveActionKind kind;
    } cases[] = {
        {"play-again refused", true, false, false, true, 21, MoveActionKind::Stop},
        {"play-again always", true, true, false, true, 21, MoveActionKind::Click},
        {"play-again in Play Hint", true, false, true, true, 21, MoveActionKind::Click},
        {"other element without the rule", true, false, false, true, 5, MoveActionKind::Click},
        {"automatic play off", false, true, false, true, 5, MoveActionKind::Stop},
        {"game not in front", true, true, false, false, 28, MoveActionKind::Stop},
        {"drag", true, false, false, true, 28, MoveActionKind::Drag},
        {"element not laid out", true, false, false, true, 6, MoveActionKind::Skip},
        {"element partly outside", true, false, false, true, 7, MoveActionKind::Skip},
        {"code out of range", true, false, false, true, 30, MoveActionKind::Skip},
        {"negative code", true, false, false, true, -1, MoveActionKind::Skip},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.ctx.autoPlay = c.autoPlay;
        f.ctx.alwaysPlayAgain = c.alwaysPlayAgain;
        f.ctx.playHintMode = c.playHint;
        f.ctx.gameForeground = c.foreground;
        EXPECT_EQ(PlanMoveCode(c.code, f.ctx).kind, c.kind) << c.name;
    }
}

TEST(MouseInput, ElementClickTargetsItsRectangle) {
    Fixture f;
    const MoveAction a = PlanMoveCode(5, f.ctx);
    ASSERT_EQ(a.kind, MoveActionKind::Click);
    ASSERT_EQ(a.count, 1);
    EXPECT_EQ(a.targets[0], (TargetRect{100, 200, 140, 220}));
    EXPECT_EQ(a.timings[0].restoreMs, 20);
}

TEST(MouseInput, DragNeedsBothPointsSetAndAllCornersInside) {
    Fixture f;
    MoveAction a = PlanMoveCode(28, f.ctx);
    ASSERT_EQ(a.kind, MoveActionKind::Drag);
    EXPECT_EQ(a.targets[0], (TargetRect{247, 147, 253, 153}));
    EXPECT_EQ(a.targets[1], (TargetRect{340, 147, 346, 153}));
    EXPECT_EQ(a.timings[0].restoreMs, 150);

    struct Case {
        const char* name;
        MovePoint p0, p1;
        MoveActionKind kind;
    } cases[] = {
        {"point 1 unset", {250, 150}, {-1, -1}, MoveActionKind::Skip},
        {"point 0 unset", {-1, -1}, {250, 150}, MoveActionKind::Skip},
        {"point 0 at the origin", {0, 0}, {250, 150}, MoveActionKind::Skip},
        {"point 2 px from the left edge", {2, 150}, {250, 150}, MoveActionKind::Skip},
        {"point 3 px from the left edge", {3, 150}, {250, 150}, MoveActionKind::Drag},
        {"corner on the right edge", {250, 150}, {797, 597}, MoveActionKind::Drag},
        {"corner past the bottom", {250, 150}, {500, 598}, MoveActionKind::Skip},
    };
    for (const Case& c : cases) {
        f.ctx.movePoints[0] = c.p0;
        f.ctx.movePoints[1] = c.p1;
        EXPECT_EQ(PlanMoveCode(28, f.ctx).kind, c.kind) << c.name;
    }
}

TEST(MouseInput, ADragPressesAndLetsGoOnlyOnCellsReadAsCrystals) {
    Fixture f;
    // Two cells at the move points; the second read as no crystal: a notice
    // over the board there, say.
    CellList cells(2);
    cells[0].posX = 250;
    cells[0].posY = 150;
    cells[0].color = 1;
    cells[0].size = 1;
    cells[1].posX = 343;
    cells[1].posY = 150;
    f.ctx.cells = &cells;
    EXPECT_EQ(PlanMoveCode(28, f.ctx).kind, MoveActionKind::Skip) << "to an unread cell";
    cells[1].color = 2;
    cells[1].size = 1;
    EXPECT_EQ(PlanMoveCode(28, f.ctx).kind, MoveActionKind::Drag) << "both read";
    cells[0].Reset();
    EXPECT_EQ(PlanMoveCode(28, f.ctx).kind, MoveActionKind::Skip) << "from an unread cell";
    f.ctx.movePoints[0] = {157, 150};
    EXPECT_EQ(PlanMoveCode(28, f.ctx).kind, MoveActionKind::Skip) << "no cell at the point";
    const CellList none;
    f.ctx.cells = &none;
    f.ctx.movePoints[0] = {250, 150};
    EXPECT_EQ(PlanMoveCode(28, f.ctx).kind, MoveActionKind::Skip) << "no cells read";
}

TEST(MouseInput, TwoClickMoveClicksWhatLiesInside) {
    Fixture f;
    MoveAction a = PlanMoveCode(29, f.ctx);
    ASSERT_EQ(a.kind, MoveActionKind::Click);
    ASSERT_EQ(a.count, 2);
    EXPECT_EQ(a.timings[0].restoreMs, 0);
    EXPECT_EQ(a.timings[1].restoreMs, 50);
    EXPECT_EQ(a.targets[1], (TargetRect{340, 147, 346, 153}));

    f.ctx.movePoints[1] = {-1, -1};
    a = PlanMoveCode(29, f.ctx);
    EXPECT_EQ(a.kind, MoveActionKind::Click);
    EXPECT_EQ(a.count, 1);

    f.ctx.movePoints[1] = {900, 150};  // outside: only the first click
    EXPECT_EQ(PlanMoveCode(29, f.ctx).count, 1);

    f.ctx.movePoints[0] = {-1, -1};
    f.ctx.movePoints[1] = {343, 150};
    EXPECT_EQ(PlanMoveCode(29, f.ctx).kind, MoveActionKind::Skip);
}
