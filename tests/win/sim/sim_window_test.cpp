// korvane-sim.exe as the program will meet it: a visible browser-like window
// that real SendInput drags and clicks play, whose event log records what
// happened, and whose page on the screen is exactly what `render` draws.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/art.h"
#include "sim/layout.h"
#include "sim/page_events.h"
#include "sim/render.h"
#include "sim/rules.h"
#include "tests/win/support/desktop.h"
#include "tests/win/support/sim_game.h"
#include "tests/win/support/window_actions.h"

using namespace ksim;

namespace {

std::string WinPath(const std::string& unixPath) {
    std::string p = unixPath;
    for (char& c : p) {
        if (c == '/') {
            c = '\\';
        }
    }
    return p.size() > 1 && p[1] == ':' ? p : "Z:" + p;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One running korvane-sim.exe; ended when the test ends.
class SimProcess {
public:
    explicit SimProcess(const std::string& args) {
        char tmp[MAX_PATH];
        GetTempPathA(MAX_PATH, tmp);
        m_log = std::string(tmp) + "ksim-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(GetTickCount()) + ".log";
        std::string cmd =
            "\"" + WinPath(KORVANE_SIM_EXE) + "\" " + args + " --log \"" + m_log + "\"";
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        std::vector<char> line(cmd.begin(), cmd.end());
        line.push_back('\0');
        m_started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &si, &m_pi) != 0;
    }
    ~SimProcess() {
        if (m_started) {
            if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(m_pi.hProcess, 1);
            }
            CloseHandle(m_pi.hThread);
            CloseHandle(m_pi.hProcess);
        }
        DeleteFileA(m_log.c_str());
    }
    bool Started() const { return m_started; }
    HANDLE Process() const { return m_pi.hProcess; }
    DWORD ProcessId() const { return m_pi.dwProcessId; }
    std::string Log() const { return ReadAll(m_log); }
    bool WaitForLog(const std::string& part, DWORD ms = 8000) const {
        DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            if (Log().find(part) != std::string::npos) {
                return true;
            }
            Sleep(20);
        }
        return false;
    }

private:
    PROCESS_INFORMATION m_pi = {};
    bool m_started = false;
    std::string m_log;
};

// The window of this test's own game, not one left by another test.
HWND WaitForWindow(const SimProcess& sim, DWORD ms = 15000) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        HWND w = FindProcessWindow(sim.ProcessId(), "Chrome_WidgetWin_1");
        if (w) {
            return w;
        }
        Sleep(50);
    }
    return nullptr;
}

void SendMouse(DWORD flags, int x = 0, int y = 0) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_MOVE) {
        in.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        in.mi.dx = static_cast<LONG>(65535.0 / (GetSystemMetrics(SM_CXSCREEN) - 1) * x);
        in.mi.dy = static_cast<LONG>(65535.0 / (GetSystemMetrics(SM_CYSCREEN) - 1) * y);
    }
    SendInput(1, &in, sizeof(in));
}

void MoveTo(POINT p) {
    SendMouse(MOUSEEVENTF_MOVE, p.x, p.y);
    Sleep(40);
}

// A press or release that carries its own position: on a busy machine Wine
// can still hold the cursor where it was before the last move, and a bare
// press then lands there.
void ButtonAt(DWORD button, POINT p) {
    SendMouse(MOUSEEVENTF_MOVE | button, p.x, p.y);
}

void Drag(POINT a, POINT b) {
    MoveTo(a);
    ButtonAt(MOUSEEVENTF_LEFTDOWN, a);
    Sleep(50);
    MoveTo({a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3});
    MoveTo({a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3});
    MoveTo({b.x + 1, b.y - 1});
    MoveTo(b);
    Sleep(60);
    ButtonAt(MOUSEEVENTF_LEFTUP, b);
    Sleep(5);
}

// A click sent at once, ready or not: to a page that has stopped answering.
void ClickNow(POINT p) {
    MoveTo(p);
    ButtonAt(MOUSEEVENTF_LEFTDOWN, p);
    Sleep(10);
    ButtonAt(MOUSEEVENTF_LEFTUP, p);
}

// A click on the game once its window can take it, until its log shows part.
bool ClickUntilLogged(const SimProcess& sim, HWND w, POINT p, const std::string& part) {
    return ClickAndWait({w, p, Activation::Any},
                        [&] { return sim.Log().find(part) != std::string::npos; });
}

// Ctrl+0 to the game in front, until its log shows the reset.
bool ResetZoom(const SimProcess& sim, HWND w, const std::string& part) {
    return PressKeyIn(
        w, '0', [&] { return sim.Log().find(part) != std::string::npos; }, VK_CONTROL);
}

// A stage point of the window as a screen point.
POINT OnScreen(HWND w, Point stage) {
    RECT r;
    GetWindowRect(w, &r);
    WindowGeometry g{r.right - r.left, r.bottom - r.top};
    Point p = g.StageToWindow(stage);
    return {r.left + p.x, r.top + p.y};
}

POINT CentreOf(HWND w, const Rect& r) {
    return OnScreen(w, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The window's outer rectangle as it shows on the screen, as the game's own image.
Image CaptureGameWindow(HWND w) {
    const Picture shot = CaptureWindow(w);
    Image img(shot.width, shot.height);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned px = shot.At(x, y);
            img.At(x, y) = MakeRgb(static_cast<uint8_t>(px >> 16), static_cast<uint8_t>(px >> 8),
                                   static_cast<uint8_t>(px));
        }
    }
    return img;
}

// How long the page gets to show what it was last given: a repaint, a
// hover, the end of a move's animation.
constexpr DWORD kShowWaitMs = 5000;

// The window's picture once it has stayed the same for kStillMs.
constexpr DWORD kStillMs = 300;
Image StillPicture(HWND w) {
    Image last = CaptureGameWindow(w);
    DWORD since = GetTickCount();
    WaitFor(
        [&] {
            Image now = CaptureGameWindow(w);
            if (!(now.pixels == last.pixels)) {
                last = now;
                since = GetTickCount();
            }
            return GetTickCount() - since >= kStillMs;
        },
        kShowWaitMs, 50);
    return last;
}

}  // namespace

TEST(SimWindow, BrowserLikeWindowShowsWhatRenderDraws) {
    // Towards the bottom right of the screen, out of the way of other tests' windows.
    SimProcess sim("--start 13 --seed 3 --pos 860,390 --bonus-after 0");
    ASSERT_TRUE(sim.Started());
    HWND w = WaitForWindow(sim);
    ASSERT_NE(w, nullptr);
    HWND page = FindWindowExA(w, nullptr, "Chrome_RenderWidgetHostHWND", nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(sim.WaitForLog("\"screen\": 13"));
    // The page lies where render puts it: under the frame, the title bar and the toolbar.
    RECT wr;
    GetWindowRect(w, &wr);
    POINT p = {0, 0};
    ClientToScreen(page, &p);
    EXPECT_EQ(p.x - wr.left, kFrameWidth);
    EXPECT_EQ(p.y - wr.top, kFrameWidth + kCaptionHeight + kToolbarHeight);
    EXPECT_EQ(wr.right - wr.left, kDefaultWindowWidth);
    EXPECT_EQ(wr.bottom - wr.top, kDefaultWindowHeight);

    SetForegroundWindow(w);
    MoveTo({wr.left + 300, wr.top + 8});  // over the title bar, hovering nothing
    ArtStore art = ArtStore::FromFolder(std::string(TALLOWIN_SOURCE_DIR) + "/sim/art");
    SceneState s;
    s.screen = kBoardScreen;
    s.grid = Game(3, 25).Board();
    s.movesLeft = 25;
    const WindowGeometry geometry{wr.right - wr.left, wr.bottom - wr.top};
    Image drawn = RenderWindow(art, s, geometry);
    Image shown;
    int differ = 0;
    WaitFor(
        [&] {
            shown = CaptureGameWindow(w);
            if (shown.width != drawn.width || shown.height != drawn.height) {
                return false;
            }
            differ = 0;
            const int top = kFrameWidth + kCaptionHeight;  // the title bar is the window manager's
            for (int y = top; y < shown.height - kFrameWidth; ++y) {
                for (int x = kFrameWidth; x < shown.width - kFrameWidth; ++x) {
                    differ += !(shown.At(x, y) == drawn.At(x, y));
                }
            }
            return differ == 0;
        },
        kShowWaitMs, 100);
    ASSERT_EQ(drawn.width, shown.width);
    EXPECT_EQ(differ, 0);

    // With the mouse over the exit button the page shows its hover picture.
    MoveTo(CentreOf(w, kExitButton.hit));
    s.hoverElement = kExitButton.element;
    Image lit = RenderWindow(art, s, geometry);
    Rect r = geometry.StageToWindow(kExitButton.hit);
    int same = 0, changed = 0;
    WaitFor(
        [&] {
            const Image hovered = CaptureGameWindow(w);
            same = changed = 0;
            for (int y = r.top; y <= r.bottom; ++y) {
                for (int x = r.left; x <= r.right; ++x) {
                    same += hovered.At(x, y) == lit.At(x, y);
                    changed += !(hovered.At(x, y) == shown.At(x, y));
                }
            }
            return same == (r.right - r.left + 1) * (r.bottom - r.top + 1);
        },
        kShowWaitMs, 100);
    EXPECT_EQ(same, (r.right - r.left + 1) * (r.bottom - r.top + 1));
    EXPECT_GT(changed, 100);
}

TEST(SimWindow, RealDragPlaysAMoveAndAClickPressesAButton) {
    SimProcess sim("--start 13 --seed 3 --pos 850,380 --bonus-after 0");
    ASSERT_TRUE(sim.Started());
    HWND w = WaitForWindow(sim);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(sim.WaitForLog("\"screen\": 13"));
    SetForegroundWindow(w);
    RECT wr;
    GetWindowRect(w, &wr);
    MoveTo({wr.left + 300, wr.top + 8});  // over the title bar, hovering nothing
    const Image before = StillPicture(w);

    // The crystal below the centre dragged one cell to the left scores: its row
    // slides, runs merge and crystals fall, about 0.8 s of animation, so that a
    // capture meets it even when captures are slow. Some capture shows a frame
    // between the board before and the board after; at rest two captures agree.
    // The drag's own pace is what the game is tried with: sent as it is, once
    // the window can take it.
    ASSERT_TRUE(WaitUntilReady({w, CentreOf(w, CellBox(17)), Activation::Any}));
    Drag(CentreOf(w, CellBox(17)), CentreOf(w, CellBox(16)));
    std::vector<Image> moving;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 600) {
        moving.push_back(CaptureGameWindow(w));
        Sleep(15);
    }
    EXPECT_TRUE(sim.WaitForLog("\"event\": \"move\", \"from\": 17, \"to\": 16, \"accepted\": true"))
        << sim.Log();
    ASSERT_TRUE(sim.WaitForLog("\"event\": \"rest\"")) << sim.Log();
    Image rest1 = StillPicture(w);
    Sleep(kStillMs);  // and still a while later
    Image rest2 = CaptureGameWindow(w);
    EXPECT_TRUE(rest1.pixels == rest2.pixels);
    EXPECT_FALSE(rest1.pixels == before.pixels);
    int between = 0;
    for (const Image& shot : moving) {
        between += !(shot.pixels == before.pixels) && !(shot.pixels == rest1.pixels);
    }
    EXPECT_GE(between, 1) << moving.size() << " captures";
    // A crystal of the middle column dragged up is refused.
    const std::string refused = "\"from\": 7, \"to\": 2, \"accepted\": false";
    EXPECT_TRUE(DragAndWait({w, CentreOf(w, CellBox(7)), Activation::Any},
                            CentreOf(w, CellBox(2)),
                            [&] { return sim.Log().find(refused) != std::string::npos; }))
        << sim.Log();
    // A press on the empty night sky is a stray click.
    EXPECT_TRUE(ClickUntilLogged(sim, w, OnScreen(w, {1000, 590}), "\"event\": \"stray_click\""))
        << sim.Log();

    // The exit button ends the game and shows screen 3; its button starts the next game.
    EXPECT_TRUE(
        ClickUntilLogged(sim, w, CentreOf(w, kExitButton.hit), "\"event\": \"button\", \"element\": 3"))
        << sim.Log();
    EXPECT_TRUE(sim.WaitForLog("\"screen\": 3"));
    EXPECT_TRUE(ClickUntilLogged(sim, w, CentreOf(w, LayoutOf(3).buttons[0].hit),
                                 "\"element\": 5, \"screen\": 3"))
        << sim.Log();
    EXPECT_TRUE(sim.WaitForLog("\"game\": 2"));

    // Ctrl+0 resets the page's zoom, and says so.
    EXPECT_TRUE(ResetZoom(sim, w, "\"event\": \"zoom_reset\"")) << sim.Log();

    // Resizing is logged and the page follows; closing ends the process with an exit line.
    SetWindowPos(w, nullptr, 0, 0, 1100, 720, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(sim.WaitForLog("\"event\": \"resize\", \"width\": 1100, \"height\": 720"));
    RECT pr;
    GetClientRect(FindWindowExA(w, nullptr, "Chrome_RenderWidgetHostHWND", nullptr), &pr);
    EXPECT_EQ(pr.right, 1100 - 2 * kFrameWidth);
    EXPECT_EQ(pr.bottom, 720 - 2 * kFrameWidth - kCaptionHeight - kToolbarHeight);
    PostMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(sim.Process(), 10000), WAIT_OBJECT_0);
    EXPECT_NE(sim.Log().find("\"event\": \"exit\""), std::string::npos);
}

TEST(SimWindow, ZoomedPageComesBackWithCtrl0) {
    SimProcess sim("--start 12 --seed 3 --pos 860,390 --zoom 150");
    ASSERT_TRUE(sim.Started());
    HWND w = WaitForWindow(sim);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(sim.WaitForLog("\"screen\": 12"));
    SetForegroundWindow(w);
    RECT wr;
    GetWindowRect(w, &wr);
    MoveTo({wr.left + 300, wr.top + 8});
    ArtStore art = ArtStore::FromFolder(std::string(TALLOWIN_SOURCE_DIR) + "/sim/art");
    SceneState s;
    s.screen = 12;
    s.grid = Game(3, 25).Board();
    s.movesLeft = 25;
    Image drawn = RenderWindow(art, s, WindowGeometry{wr.right - wr.left, wr.bottom - wr.top});
    auto pageDiffers = [&](const Image& shown) {
        int differ = 0;
        for (int y = kFrameWidth + kCaptionHeight + kToolbarHeight; y < shown.height - kFrameWidth;
             ++y) {
            for (int x = kFrameWidth; x < shown.width - kFrameWidth; ++x) {
                differ += !(shown.At(x, y) == drawn.At(x, y));
            }
        }
        return differ;
    };
    EXPECT_GT(pageDiffers(StillPicture(w)), 10000);  // the page is zoomed in
    EXPECT_TRUE(ResetZoom(sim, w, "\"event\": \"zoom_reset\", \"from\": 150")) << sim.Log();
    EXPECT_TRUE(WaitFor([&] { return pageDiffers(CaptureGameWindow(w)) == 0; }, kShowWaitMs, 100));
}

TEST(SimWindow, ANoticeCatchesPressesAndInputSentToAStoppedPageWaits) {
    SimProcess sim("--start 13 --seed 3 --pos 850,380 --bonus-after 0");
    ASSERT_TRUE(sim.Started());
    HWND w = WaitForWindow(sim);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(sim.WaitForLog("\"screen\": 13"));
    SetForegroundWindow(w);

    // Over the board: a drag that would play a move goes to the notice.
    PostMessageA(w, PageEventMessage(PageEvent::Notice), 30000,
                 static_cast<LPARAM>(NoticePlace::Board));
    ASSERT_TRUE(sim.WaitForLog("\"kind\": \"notice\", \"phase\": \"start\""));
    const std::string onNotice = "\"screen\": 13, \"on\": \"notice\"}";
    EXPECT_TRUE(DragAndWait({w, CentreOf(w, CellBox(17)), Activation::Any},
                            CentreOf(w, CellBox(16)),
                            [&] { return sim.Log().find(onNotice) != std::string::npos; }))
        << sim.Log();
    EXPECT_EQ(sim.Log().find("\"event\": \"move\""), std::string::npos);

    // The page stops; a click on the night sky sent meanwhile is handled after, marked.
    PostMessageA(w, PageEventMessage(PageEvent::Freeze), 1500, 0);
    ASSERT_TRUE(sim.WaitForLog("\"kind\": \"freeze\", \"phase\": \"start\""));
    ClickNow(OnScreen(w, {1000, 590}));
    const std::string during = sim.Log();
    ASSERT_EQ(during.find("\"kind\": \"freeze\", \"phase\": \"end\""), std::string::npos)
        << "the click took longer than the stop";
    EXPECT_EQ(CountOf(during, "\"event\": \"stray_click\""), 1);
    ASSERT_TRUE(sim.WaitForLog("\"screen\": 13, \"queued\": true}")) << sim.Log();
    const std::string log = sim.Log();
    EXPECT_LT(log.find("\"kind\": \"freeze\", \"phase\": \"end\""), log.find("\"queued\": true"));
    EXPECT_EQ(CountOf(log, "\"queued\": true"), 1);
}
