// GameScreen::PlayMoves against the simulated game: a tile move is dragged
// and an element clicked (the game's log says so), the cursor ends where it
// was, and nothing is sent while the game is not in front, while the user
// holds the primary button or while automatic play is off. A drag cut off
// after its press (covered, or another window in front) still lets go of the
// button, and moves reach every monitor.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/move_points.h"
#include "screen/game_screen.h"
#include "screen/mouse_input_win.h"
#include "screen/window_utils_win.h"
#include "screen/window_rules.h"
#include "state/program_settings.h"
#include "tests/win/input/desktop_lock.h"
#include "tests/win/support/sim_game.h"

namespace {

// SetForegroundWindow until the window is in front and has stayed there a
// moment: on a loaded machine the front once changed again just after (the
// game, brought to the front, was not in front at the drag's press).
constexpr DWORD kFrontStableMs = 300;
bool BringToFront(HWND wnd) {
    DWORD since = GetTickCount();
    bool inFront = false;
    for (int i = 0; i < 60; ++i) {
        if (GetForegroundWindow() != wnd) {
            SetForegroundWindow(wnd);
            inFront = false;
        } else if (!inFront) {
            inFront = true;
            since = GetTickCount();
        } else if (GetTickCount() - since >= kFrontStableMs) {
            return true;
        }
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
        m_hGame = m_sim.WaitForWindow();
        ASSERT_NE(m_hGame, nullptr);
        ASSERT_TRUE(BringToFront(m_hGame));
        ASSERT_TRUE(ReadTheBoard());
        SetCursorPos(1700, 900);
        WaitWithMessages(100);
    }

    // Reads the board as it shows now, whole, and aims the drag at it: the
    // centre cell to its right neighbour, along the middle row.
    bool ReadTheBoard() {
        const CellList& board = m_screen.Board();
        m_screen.ReadBoard();
        for (int i = 0; i < 80 && !(m_screen.IsGameAreaKnown() && board.size() == 25); ++i) {
            WaitWithMessages(150);
            m_screen.ReadBoard();
        }
        if (!m_screen.IsGameAreaKnown() || board.size() != 25 || m_screen.GetScreenCode() != 13) {
            return false;
        }
        m_points.Set(0, {board[12].posX, board[12].posY});
        m_points.Set(1, {board[13].posX, board[13].posY});
        return true;
    }

    void Play(std::int32_t code) { m_screen.PlayMoves({code}, m_play, m_points); }
    bool AtRestAfterTheLastMove();

    DesktopLock m_lock;
    SimGame m_sim{"--start 13 --seed 7 --pos 0,0 --window 1100x820", "tallowin-input-"};
    HWND m_hGame = nullptr;
    GameScreen m_screen;
    MovePoints m_points;
    PlayState m_play{true, true, false};  // automatic play on, playing again
};

TEST_F(PlayMovesTest, DragPlaysTheMoveAndPutsTheCursorBack) {
    const DWORD start = GetTickCount();
    Play(kCodeDragMove);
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
    Play(3);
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
    Play(kCodeDragMove);
    DestroyWindow(blocker);
    ASSERT_TRUE(BringToFront(m_hGame));
    // The user holds the primary button (away from the game).
    SendButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(IsMouseButtonDown(false));
    Play(kCodeDragMove);
    SendButton(MOUSEEVENTF_LEFTUP);
    // Automatic play off.
    m_play.autoPlay = false;
    Play(kCodeDragMove);
    m_play.autoPlay = true;
    // The play-again element refused; a move point unset; a rectangle with no area.
    m_play.alwaysPlayAgain = false;
    Play(21);
    m_points.Set(1, {-1, -1});
    Play(kCodeDragMove);
    EXPECT_EQ(ClickInRect(m_hGame, {200, 200, 200, 260}, kButtonPrimary, {},
                          InputTimings{.holdMs = kClickHold}),
              InputOutcome::NoTarget);

    WaitWithMessages(300);
    const std::string log = m_sim.Log();
    EXPECT_EQ(CountOf(log, "\"event\": \"move\""), 0) << log;
    EXPECT_EQ(CountOf(log, "\"event\": \"button\""), 0) << log;
    EXPECT_EQ(CountOf(log, "stray_click"), 0) << log;
    const POINT pt = CursorPos();
    EXPECT_EQ(pt.x, 1700);
    EXPECT_EQ(pt.y, 900);
}

// Calls onPressed, once, after the primary button went down by SendInput and
// the game took it: a low-level hook on a thread of its own sees the press,
// and the thread then waits for the game's thread to capture the mouse, as
// the game does on a press.
class AfterPress {
public:
    AfterPress(HWND game, std::function<void()> onPressed)
        : m_gameThread(GetWindowThreadProcessId(game, nullptr)), m_onPressed(std::move(onPressed)) {
        m_thread = std::thread([this] {
            s_pActive = this;
            HHOOK hook = SetWindowsHookExA(WH_MOUSE_LL, &Proc, GetModuleHandleA(nullptr), 0);
            m_bHooked = hook != nullptr;
            m_bReady = true;
            while (!m_bStop) {
                MSG msg;
                while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    DispatchMessageA(&msg);
                }
                GUITHREADINFO info = {};
                info.cbSize = sizeof info;
                if (m_bPressed && !m_bDone && GetGUIThreadInfo(m_gameThread, &info) &&
                    info.hwndCapture != nullptr) {
                    m_bDone = true;
                    m_onPressed();
                }
                Sleep(1);
            }
            if (hook != nullptr) {
                UnhookWindowsHookEx(hook);
            }
            s_pActive = nullptr;
        });
        while (!m_bReady) {
            Sleep(1);
        }
    }
    ~AfterPress() {
        m_bStop = true;
        m_thread.join();
    }
    bool Hooked() const { return m_bHooked; }
    bool Done() const { return m_bDone; }

private:
    static LRESULT CALLBACK Proc(int code, WPARAM wp, LPARAM lp) {
        if (code == HC_ACTION && wp == WM_LBUTTONDOWN && s_pActive != nullptr) {
            s_pActive->m_bPressed = true;
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    }

    static inline AfterPress* s_pActive = nullptr;
    DWORD m_gameThread;
    std::function<void()> m_onPressed;
    std::thread m_thread;
    std::atomic<bool> m_bReady{false};
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bHooked{false};
    std::atomic<bool> m_bPressed{false};
    std::atomic<bool> m_bDone{false};
};

// A topmost window over rc that does not take the foreground. Not a static
// control: that one lets the mouse through to what lies below.
// A top-level test window of its own class (registered once, at its first use).
HWND MakeTestWindow(const char* className, WNDPROC proc, int brush, DWORD exStyle, DWORD style,
                    const RECT& rc) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(brush));
    RegisterClassA(&wc);
    return CreateWindowExA(exStyle, className, "", style, rc.left, rc.top, rc.right - rc.left,
                           rc.bottom - rc.top, nullptr, nullptr, wc.hInstance, nullptr);
}

HWND MakeCover(const RECT& rc) {
    const HWND wnd = MakeTestWindow("TallowinInputCover", DefWindowProcA, BLACK_BRUSH,
                                    WS_EX_TOPMOST | WS_EX_NOACTIVATE, WS_POPUP, rc);
    ShowWindow(wnd, SW_SHOWNOACTIVATE);
    return wnd;
}



// Mouse buttons that reached the window that takes the front beside the game.
std::atomic<int> s_nBesideButtons{0};
LRESULT CALLBACK BesideProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) {
        ++s_nBesideButtons;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// A window beside the game (not over it) that takes the foreground.
HWND TakeTheFrontBeside(const RECT& game) {
    const RECT beside = {game.right + 100, game.top + 100, game.right + 300, game.top + 300};
    const HWND wnd = MakeTestWindow("TallowinInputBeside", BesideProc, GRAY_BRUSH, 0,
                                    WS_POPUP | WS_VISIBLE, beside);
    SetForegroundWindow(wnd);
    return wnd;
}

// The fence's verdicts, for a failure's message.
std::string Verdicts(const std::vector<FenceEvent>& events) {
    std::string text = events.empty() ? "none" : "";
    for (const FenceEvent& event : events) {
        text += std::to_string(static_cast<int>(event.verdict)) +
                (event.afterPress ? " (after the press) " : " ");
    }
    return text;
}

// Waits until the game logged its board at rest after its last move (a
// refused move leaves the board as it was).
bool PlayMovesTest::AtRestAfterTheLastMove() {
    for (int i = 0; i < 300; ++i) {
        const std::string log = m_sim.Log();
        const std::size_t move = log.rfind("\"event\": \"move\"");
        if (move != std::string::npos) {
            const std::string line = log.substr(move, log.find('\n', move) - move);
            if (line.find("\"accepted\": false") != std::string::npos ||
                log.find("\"event\": \"rest\"", move) != std::string::npos) {
                return true;
            }
        }
        WaitWithMessages(50);
    }
    return false;
}

TEST_F(PlayMovesTest, DragCutOffAfterItsPressStillReleasesTheButton) {
    // Once the game has taken the press, a window opens over the game, or one
    // beside it takes the front. (Our own windows: moving or closing the game
    // happens in the game's own time, too late for a drag of half a second.)
    // They are made on the hook's thread (the test's own thread is busy in
    // the drag) and go when that thread ends with the block.
    struct Case {
        const char* name;
        HWND (*afterPress)(const RECT& game);
        FenceVerdict verdict;
    };
    const Case cases[] = {
        {"covered", &MakeCover, FenceVerdict::Covered},
        {"another window in front", &TakeTheFrontBeside, FenceVerdict::NotInFront},
    };
    RECT game = {};
    GetWindowRect(m_hGame, &game);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(BringToFront(m_hGame));
        // The last case's drag may have moved crystals (as far as it came):
        // the press is checked against what shows now, as the program reads
        // before it plays.
        ASSERT_TRUE(ReadTheBoard());
        std::vector<FenceEvent> fenceEvents;
        m_screen.SetFenceObserver([&](const FenceEvent& event) { fenceEvents.push_back(event); });
        s_nBesideButtons = 0;
        const int movesBefore = CountOf(m_sim.Log(), "\"event\": \"move\"");
        {
            AfterPress hook(m_hGame, [&] { c.afterPress(game); });
            ASSERT_TRUE(hook.Hooked());
            Play(kCodeDragMove);
            ASSERT_TRUE(hook.Done())
                << "the game never took the press; fence verdicts: " << Verdicts(fenceEvents);
        }
        m_screen.SetFenceObserver({});
        EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
        const POINT pt = CursorPos();
        EXPECT_EQ(pt.x, 1700);
        EXPECT_EQ(pt.y, 900);
        ASSERT_EQ(fenceEvents.size(), 1u);
        EXPECT_EQ(fenceEvents[0].verdict, c.verdict);
        EXPECT_TRUE(fenceEvents[0].afterPress);
        EXPECT_EQ(s_nBesideButtons, 0);
        // The game saw the button come up: it ended the drag where the cursor
        // stood, a move or not as far as the drag had come.
        WaitWithMessages(300);
        const std::string log = m_sim.Log();
        EXPECT_EQ(CountOf(log, "\"event\": \"move\""), movesBefore + 1) << log;
        EXPECT_EQ(CountOf(log, "stray_click"), 0) << log;
        // The board may still be falling from that move: the next case waits
        // until the game shows it at rest (on a busy machine that can take
        // well over the fall's own time).
        EXPECT_TRUE(AtRestAfterTheLastMove()) << m_sim.Log();
    }
}

TEST_F(PlayMovesTest, NothingIsPressedWhereAnotherWindowLiesOverTheTarget) {
    // A small window over the start cell, the rest of the game left bare.
    RECT game = {};
    GetWindowRect(m_hGame, &game);
    const MovePoint from = m_points.Get(0);
    const HWND cover = MakeCover({game.left + from.x - 8, game.top + from.y - 8,
                                  game.left + from.x + 8, game.top + from.y + 8});
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(BringToFront(m_hGame));
    std::vector<FenceEvent> fenceEvents;
    m_screen.SetFenceObserver([&](const FenceEvent& event) { fenceEvents.push_back(event); });
    Play(kCodeDragMove);
    m_screen.SetFenceObserver({});
    DestroyWindow(cover);

    ASSERT_EQ(fenceEvents.size(), 1u);
    EXPECT_EQ(fenceEvents[0].verdict, FenceVerdict::Covered);
    EXPECT_EQ(fenceEvents[0].found, cover);
    EXPECT_FALSE(fenceEvents[0].afterPress);
    const POINT pt = CursorPos();
    EXPECT_EQ(pt.x, 1700);
    EXPECT_EQ(pt.y, 900);
    // No drag.
    WaitWithMessages(300);
    const std::string log = m_sim.Log();
    EXPECT_EQ(CountOf(log, "\"event\": \"move\""), 0) << log;
    EXPECT_EQ(CountOf(log, "\"event\": \"button\""), 0) << log;
}

TEST(MouseInputWin, MovesReachEveryMonitor) {
    DesktopLock lock;
    ASSERT_TRUE(lock.Held()) << "another test holds the desktop";
    // The test display: the primary 1920 x 1080 and a 1280 x 1024 monitor left of it.
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2) << "the display has one monitor";
    ASSERT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1280);
    const POINT points[] = {{959, 539},  {0, 0},     {1919, 1079}, {-1280, 0},
                            {-300, 200}, {-1, 1023}, {-640, 512}};
    for (const POINT& p : points) {
        MoveMouseTo(p.x, p.y);
        WaitWithMessages(50);
        const POINT at = CursorPos();
        EXPECT_EQ(at.x, p.x) << p.x << "," << p.y;
        EXPECT_EQ(at.y, p.y) << p.x << "," << p.y;
    }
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
    EXPECT_EQ(ClickInRect(wnd, {0, 0, 6, 6}, kButtonPrimary, {}, kElementClickTimings),
              InputOutcome::Gone);
    EXPECT_EQ(DragBetweenRects(wnd, {0, 0, 6, 6}, {10, 10, 16, 16}, kButtonPrimary, {},
                               kDragTimings),
              InputOutcome::Gone);
}

}  // namespace
