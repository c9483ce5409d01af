// GameScreen against the simulated game in its browser-like window, with the
// program's own templates from its resources: the zoom reset sent once and
// only after 3 s in front (the game logs Ctrl+0), the Chrome resize to the
// game's page size once its home icon shows, the element layout of the search
// that resizes made for the new size, and the live board read with the board
// picture captured.
#include <gtest/gtest.h>

#include "engine/notation.h"
#include "screen/game_screen.h"
#include "win/window_utils_win.h"
#include "screen/window_rules.h"
#include "tests/support/import_hook.h"
#include "tests/support/sim_game.h"

namespace {

std::string StartBoard(const std::string& log) {
    const std::string key = "\"board\": \"";
    const size_t at = log.find(key);
    return at == std::string::npos
               ? ""
               : log.substr(at + key.size(), log.find('"', at + key.size()) - at - key.size());
}

TEST(SimGame, ZoomResetResizeAndBoardRead) {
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
    ScreenRead read;
    for (int i = 0; i < 80; ++i) {
        read = screen.Read();
        WaitWithMessages(150);
        if (zoomSeen == 0 && sim.Log().find("zoom_reset") != std::string::npos) {
            zoomSeen = GetTickCount();
        }
        RECT rc = {};
        GetWindowRect(FindChildWindowByClass(wnd, kChromePageClass), &rc);
        if (zoomSeen != 0 && rc.right - rc.left == 848 && read.board.size() == 25) {
            break;
        }
    }
    ASSERT_NE(zoomSeen, 0u) << sim.Log();
    EXPECT_GE(zoomSeen - start, 3000u);
    EXPECT_EQ(screen.m_hGameWnd, wnd);
    EXPECT_EQ(read.screen, kScreenBoard);
    EXPECT_EQ(read.text, std::string(30, '.'));

    // The page has the game's size.
    RECT page = {};
    GetWindowRect(FindChildWindowByClass(wnd, kChromePageClass), &page);
    EXPECT_EQ(page.right - page.left, 848);
    EXPECT_EQ(page.bottom - page.top, 600);

    ASSERT_EQ(read.board.size(), 25u);
    Board board;
    ASSERT_TRUE(ToBoard(read.board, board));
    EXPECT_EQ(FormatBoard(board), StartBoard(sim.Log()));
    const POINT a = screen.GetGameAreaOrigin();
    const CapturedImages& images = screen.Images();
    EXPECT_EQ(read.board[24].posX, a.x - 106);
    EXPECT_EQ(read.board[24].posY, a.y + 365);
    EXPECT_EQ(images.m_rcBoard.left, a.x - 524);
    EXPECT_EQ(images.m_rcBoard.bottom, a.y + 416);
    EXPECT_EQ(images.m_bmpBoard.GetSize().cx, 464);
    EXPECT_EQ(images.m_bmpBoard.GetSize().cy, 463);

    // More searches: the zoom reset stays a single one.
    for (int i = 0; i < 3; ++i) {
        screen.Read();
        WaitWithMessages(100);
    }
    EXPECT_EQ(CountOf(sim.Log(), "zoom_reset"), 1);
}

// GameScreen's resize of the game window, followed by the time a browser
// takes to draw its page at the new size, so that the snapshot taken right
// after shows the page as it now is.
ImportHook* s_pSetWindowPos = nullptr;
constexpr DWORD kRepaintMs = 500;

BOOL WINAPI ResizeAndLetRepaint(HWND wnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    const auto real = reinterpret_cast<decltype(&SetWindowPos)>(s_pSetWindowPos->Original());
    const BOOL done = real(wnd, after, x, y, cx, cy, flags);
    Sleep(kRepaintMs);
    return done;
}

// The search that resizes the window searches and lays the elements out for
// its new size: on the game site's page element 4 lies centred at the bottom.
TEST(SimGame, LayoutOfTheSearchThatResizesFitsTheNewSize) {
    ImportHook hook("user32.dll", "SetWindowPos", reinterpret_cast<void*>(&ResizeAndLetRepaint));
    ASSERT_TRUE(hook.IsActive());
    s_pSetWindowPos = &hook;
    // A 900 x 600 page: the frame, title bar and toolbar make the window 908 x 663.
    SimGame sim("--start 2 --pos 0,0 --window 908x663 --home-icon", "tallowin-layout-");
    const HWND wnd = sim.WaitForWindow();
    ASSERT_NE(wnd, nullptr);
    RECT page = {};
    GetWindowRect(FindChildWindowByClass(wnd, kChromePageClass), &page);
    ASSERT_EQ(page.right - page.left, 900);
    ASSERT_EQ(page.bottom - page.top, 600);
    // Drawn before the first search, which then sees the home icon.
    WaitWithMessages(kRepaintMs);

    GameScreen screen;
    int resizingFinds = 0;
    for (int i = 0; i < 12 && resizingFinds == 0; ++i) {
        RECT before = {};
        GetWindowRect(wnd, &before);
        const bool found = screen.FindGameArea();
        RECT after = {};
        GetWindowRect(wnd, &after);
        if (found) {
            ASSERT_EQ(screen.GetScreenCode(), 2);
            EXPECT_TRUE(screen.Reader().HomeIconSeen()) << "search " << i;
            const int w = after.right - after.left;
            const int h = after.bottom - after.top;
            const int cx = (w + 1) / 2;
            const RECT rc = screen.GetElementRect(4);
            EXPECT_EQ(rc.left, cx - 150) << "search " << i;
            EXPECT_EQ(rc.top, h - 115) << "search " << i;
            EXPECT_EQ(rc.right, cx + 100) << "search " << i;
            EXPECT_EQ(rc.bottom, h) << "search " << i;
            resizingFinds += before.right - before.left != w;
        }
        WaitWithMessages(100);
    }
    // The anchor was found in the very search that resized the window.
    EXPECT_EQ(resizingFinds, 1);
}

}  // namespace
