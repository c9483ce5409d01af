// GameScreen against the simulated game in its browser-like window, with the
// program's own templates from its resources: the zoom reset sent once and
// only after 3 s in front (the game logs Ctrl+0), the Chrome resize to the
// game's page size once its home icon shows, and the board read into g_board
// with the board picture captured.
#include <gtest/gtest.h>

#include "state/shared_state.h"
#include "engine/live_board.h"
#include "engine/notation.h"
#include "screen/game_screen.h"
#include "screen/pixels_win.h"
#include "screen/window_rules.h"
#include "tests/win/support/sim_game.h"
#include "state/captured_images.h"

namespace {

std::string StartBoard(const std::string& log) {
    const std::string key = "\"board\": \"";
    const size_t at = log.find(key);
    return at == std::string::npos
               ? ""
               : log.substr(at + key.size(), log.find('"', at + key.size()) - at - key.size());
}

TEST(SimGame, ZoomResetResizeAndBoardRead) {
    InitBoardTemplate();
    g_bAutoPlay = false;
    SimGame sim("--start 13 --seed 5 --pos 0,0 --window 1100x820 --zoom 90 --home-icon",
                "tallowin-screen-");
    const HWND wnd = sim.WaitForWindow();
    ASSERT_NE(wnd, nullptr);
    for (int i = 0; i < 20 && GetForegroundWindow() != wnd; ++i) {
        SetForegroundWindow(wnd);
        WaitWithMessages(50);
    }
    ASSERT_EQ(GetForegroundWindow(), wnd);

    GameScreen screen;
    const DWORD start = GetTickCount();
    DWORD zoomSeen = 0;
    std::string text;
    for (int i = 0; i < 80; ++i) {
        text = screen.ReadBoard();
        WaitWithMessages(150);
        if (zoomSeen == 0 && sim.Log().find("zoom_reset") != std::string::npos) {
            zoomSeen = GetTickCount();
        }
        RECT rc = {};
        GetWindowRect(FindChildWindowByClass(wnd, kChromePageClass), &rc);
        if (zoomSeen != 0 && rc.right - rc.left == 848 && g_board.size() == 25) {
            break;
        }
    }
    ASSERT_NE(zoomSeen, 0u) << sim.Log();
    EXPECT_GE(zoomSeen - start, 3000u);
    EXPECT_EQ(screen.m_hGameWnd, wnd);
    EXPECT_EQ(screen.GetScreenCode(), 13);
    EXPECT_EQ(text, std::string(30, '.'));

    // The page has the game's size.
    RECT page = {};
    GetWindowRect(FindChildWindowByClass(wnd, kChromePageClass), &page);
    EXPECT_EQ(page.right - page.left, 848);
    EXPECT_EQ(page.bottom - page.top, 600);

    ASSERT_EQ(g_board.size(), 25u);
    Board board;
    ASSERT_TRUE(ToBoard(g_board, board));
    EXPECT_EQ(FormatBoard(board), StartBoard(sim.Log()));
    const POINT a = screen.GetGameAreaOrigin();
    EXPECT_EQ(g_board[24].posX, a.x - 106);
    EXPECT_EQ(g_board[24].posY, a.y + 365);
    EXPECT_EQ(g_rcBoard.left, a.x - 524);
    EXPECT_EQ(g_rcBoard.bottom, a.y + 416);
    EXPECT_EQ(g_bmpBoard.GetSize().cx, 464);
    EXPECT_EQ(g_bmpBoard.GetSize().cy, 463);

    // More searches: the zoom reset stays a single one.
    for (int i = 0; i < 3; ++i) {
        screen.ReadBoard();
        WaitWithMessages(100);
    }
    EXPECT_EQ(CountOf(sim.Log(), "zoom_reset"), 1);
}

}  // namespace
