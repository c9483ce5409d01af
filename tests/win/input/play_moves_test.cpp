// GameScreen::PlayMoves against the simulated game: a tile move is dragged
// and an element clicked (the game's log says so), the cursor ends where it
// was, and nothing is sent while the game is not in front, while the user
// holds the primary button or while automatic play is off.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/live_board.h"
#include "engine/move_points.h"
#include "screen/game_screen.h"
#include "screen/mouse_input_win.h"
#include "screen/pixels_win.h"
#include "screen/window_rules.h"
#include "state/program_settings.h"
#include "state/shared_state.h"
#include "tests/win/input/desktop_lock.h"
#include "tests/win/support/sim_game.h"

namespace {

bool BringToFront(HWND wnd) {
    for (int i = 0; i < 40 && GetForegroundWindow() != wnd; ++i) {
        SetForegroundWindow(wnd);
        WaitWithMessages(50);
    }
    return GetForegroundWindow() == wnd;
}

// A plain top-level window that can take the foreground from the game.
HWND MakeBlocker(DWORD style = WS_POPUP) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TallowinInputBlocker";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "blocker", style | WS_VISIBLE, 1300, 100, 200, 200,
                           nullptr, nullptr, wc.hInstance, nullptr);
}

int s_nCoverPresses = 0;
LRESULT CALLBACK CoverProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_MOUSEACTIVATE) {
        ++s_nCoverPresses;
        return msg == WM_MOUSEACTIVATE ? MA_NOACTIVATE : 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// A window over the game that does not take the foreground, as a
// notification pops up over the browser.
HWND MakeCover(HWND game) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CoverProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TallowinInputCover";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
    RegisterClassA(&wc);
    RECT rc = {};
    GetWindowRect(game, &rc);
    const HWND cover = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, wc.lpszClassName, "",
                                       WS_POPUP, rc.left, rc.top, rc.right - rc.left,
                                       rc.bottom - rc.top, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(cover, SW_SHOWNOACTIVATE);
    return cover;
}

void SendButton(DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
    WaitWithMessages(100);
}

POINT CursorPos() {
    POINT pt = {};
    GetCursorPos(&pt);
    return pt;
}

// Where the cursor stands is read as soon as PlayMoves returns. Under Wine a
// game that is slow to take the pointer events of the press can replay them
// after the cursor went back, putting the cursor where it pressed.

// The game on its board screen, found and read: the game area is known.
class PlayMovesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_lock.Held()) << "another test holds the desktop";
        InitBoardTemplate();
        g_bAutoPlay = false;
        g_bPlayHintMode = false;
        g_settings = ProgramSettings();
        m_hGame = m_sim.WaitForWindow();
        ASSERT_NE(m_hGame, nullptr);
        ASSERT_TRUE(BringToFront(m_hGame));
        for (int i = 0; i < 80 && !(m_screen.IsGameAreaKnown() && g_board.size() == 25); ++i) {
            m_screen.ReadBoard();
            WaitWithMessages(150);
        }
        ASSERT_TRUE(m_screen.IsGameAreaKnown());
        ASSERT_EQ(g_board.size(), 25u);
        ASSERT_EQ(m_screen.GetScreenCode(), 13);
        // Centre cell to its right neighbour: a drag along the middle row.
        SetMovePoint(0, {g_board[12].posX, g_board[12].posY});
        SetMovePoint(1, {g_board[13].posX, g_board[13].posY});
        g_bAutoPlay = true;
        SetCursorPos(1700, 900);
        WaitWithMessages(100);
    }
    void TearDown() override {
        g_bAutoPlay = false;
        ResetMovePoints();
    }

    DesktopLock m_lock;
    SimGame m_sim{"--start 13 --seed 7 --pos 0,0 --window 1100x820", "tallowin-input-"};
    HWND m_hGame = nullptr;
    GameScreen m_screen;
};

TEST_F(PlayMovesTest, DragPlaysTheMoveAndPutsTheCursorBack) {
    const DWORD start = GetTickCount();
    EXPECT_TRUE(m_screen.PlayMoves({28}));
    const DWORD took = GetTickCount() - start;
    const POINT pt = CursorPos();
    EXPECT_EQ(pt.x, 1700);
    EXPECT_EQ(pt.y, 900);
    // Its pauses: 50 before the press, 3 x 50 and 100 on the way, at least 58 before the
    // release and 150 before the cursor goes back.
    EXPECT_GE(took, 508u);
    RecordProperty("drag_ms", static_cast<int>(took));
    WaitWithMessages(300);
    const std::string log = m_sim.Log();
    EXPECT_EQ(CountOf(log, "\"event\": \"move\", \"from\": 12, \"to\": 13"), 1) << log;
    EXPECT_EQ(CountOf(log, "stray_click"), 0) << log;
}

TEST_F(PlayMovesTest, ElementClickPressesItsButton) {
    const RECT exit = m_screen.GetElementRect(3);
    ASSERT_GT(exit.right, exit.left);
    EXPECT_TRUE(m_screen.PlayMoves({3}));
    const POINT pt = CursorPos();
    EXPECT_EQ(pt.x, 1700);
    EXPECT_EQ(pt.y, 900);
    WaitWithMessages(300);
    const std::string log = m_sim.Log();
    EXPECT_EQ(CountOf(log, "\"event\": \"button\", \"element\": 3"), 1) << log;
}

TEST_F(PlayMovesTest, NothingSentWhileBlockedOrWithTargetsOutside) {
    // Another window in front.
    const HWND blocker = MakeBlocker();
    ASSERT_TRUE(BringToFront(blocker));
    EXPECT_TRUE(m_screen.PlayMoves({28, 3}));
    DestroyWindow(blocker);
    ASSERT_TRUE(BringToFront(m_hGame));
    // The user holds the primary button (away from the game).
    SendButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(IsMouseButtonDown(false));
    EXPECT_TRUE(m_screen.PlayMoves({28}));
    SendButton(MOUSEEVENTF_LEFTUP);
    // Automatic play off.
    g_bAutoPlay = false;
    EXPECT_TRUE(m_screen.PlayMoves({28}));
    g_bAutoPlay = true;
    // The play-again element refused; a move point unset; a rectangle with no area.
    g_settings.m_bAlwaysPlayAgain = false;
    EXPECT_TRUE(m_screen.PlayMoves({21}));
    SetMovePoint(1, {-1, -1});
    EXPECT_TRUE(m_screen.PlayMoves({28}));
    EXPECT_TRUE(ClickInRect(m_hGame, 200, 200, 200, 260, 0, true, false, 0, 0, 8));

    WaitWithMessages(300);
    const std::string log = m_sim.Log();
    EXPECT_EQ(CountOf(log, "\"event\": \"move\""), 0) << log;
    EXPECT_EQ(CountOf(log, "\"event\": \"button\""), 0) << log;
    EXPECT_EQ(CountOf(log, "stray_click"), 0) << log;
    const POINT pt = CursorPos();
    EXPECT_EQ(pt.x, 1700);
    EXPECT_EQ(pt.y, 900);
}

TEST_F(PlayMovesTest, NothingLandsOnAWindowThatOpenedOverTheGame) {
    // The game was read and is still in front; then a window covers it.
    s_nCoverPresses = 0;
    const HWND cover = MakeCover(m_hGame);
    ASSERT_NE(cover, nullptr);
    WaitWithMessages(200);
    ASSERT_EQ(GetForegroundWindow(), m_hGame);
    EXPECT_TRUE(m_screen.PlayMoves({28}));
    EXPECT_TRUE(m_screen.PlayMoves({3}));
    WaitWithMessages(300);
    EXPECT_EQ(s_nCoverPresses, 0);
    DestroyWindow(cover);
    // Uncovered, the same move is played.
    EXPECT_TRUE(m_screen.PlayMoves({28}));
    WaitWithMessages(300);
    const std::string log = m_sim.Log();
    EXPECT_EQ(CountOf(log, "\"event\": \"move\""), 1) << log;
    EXPECT_EQ(CountOf(log, "\"event\": \"button\""), 0) << log;
}

int s_nTimerTicks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) {
    ++s_nTimerTicks;
}

TEST_F(PlayMovesTest, WaitsWithMessagesBetweenCodesOnly) {
    // Codes with no target still take their turn: the wait follows every code but the last.
    g_settings.m_nPlaySpeed = 1;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &CountTick);
    s_nTimerTicks = 0;
    const DWORD start = GetTickCount();
    EXPECT_TRUE(m_screen.PlayMoves({30, 30, 30}));
    const DWORD took = GetTickCount() - start;
    KillTimer(nullptr, timer);
    EXPECT_GE(took, 2u * 301u);
    // The main window's timers run during the wait.
    EXPECT_GT(s_nTimerTicks, 0);
}

TEST(MouseInputWin, ClientPointToScreenAddsTheOuterCorner) {
    DesktopLock lock;
    ASSERT_TRUE(lock.Held()) << "another test holds the desktop";
    // With a title bar and frame the client origin lies inside the outer corner.
    const HWND wnd = MakeBlocker(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(wnd, nullptr);
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    POINT client = {0, 0};
    ClientToScreen(wnd, &client);
    ASSERT_GT(client.y, rc.top);
    POINT pt = {10, 20};
    ClientPointToScreen(wnd, pt);
    EXPECT_EQ(pt.x, rc.left + 10);
    EXPECT_EQ(pt.y, rc.top + 20);
    DestroyWindow(wnd);
    // A window that no longer exists gets nothing.
    EXPECT_FALSE(ClickInRect(wnd, 0, 0, 6, 6, 0, true, false, 0, 0, 8));
    EXPECT_FALSE(DragBetweenRects(wnd, {0, 0, 6, 6}, {10, 10, 16, 16}, 0, true, 0, 0, 0, 1, 0));
}

}  // namespace
