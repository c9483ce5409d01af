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

void Click(POINT p) {
    MoveTo(p);
    ButtonAt(MOUSEEVENTF_LEFTDOWN, p);
    Sleep(10);
    ButtonAt(MOUSEEVENTF_LEFTUP, p);
    Sleep(60);
}

void Key(WORD vk, bool up) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof(in));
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
    Sleep(400);
    Image shown = CaptureGameWindow(w);
    ArtStore art = ArtStore::FromFolder(std::string(TALLOWIN_SOURCE_DIR) + "/sim/art");
    SceneState s;
    s.screen = kBoardScreen;
    s.grid = Game(3, 25).Board();
    s.movesLeft = 25;
    Image drawn = RenderWindow(art, s, WindowGeometry{shown.width, shown.height});
    ASSERT_EQ(drawn.width, shown.width);
    int differ = 0;
    const int top = kFrameWidth + kCaptionHeight;  // the title bar is the window manager's
    for (int y = top; y < shown.height - kFrameWidth; ++y) {
        for (int x = kFrameWidth; x < shown.width - kFrameWidth; ++x) {
            differ += !(shown.At(x, y) == drawn.At(x, y));
        }
    }
    EXPECT_EQ(differ, 0);

    // With the mouse over the exit button the page shows its hover picture.
    MoveTo(CentreOf(w, kExitButton.hit));
    Sleep(400);
    Image hovered = CaptureGameWindow(w);
    s.hoverElement = kExitButton.element;
    Image lit = RenderWindow(art, s, WindowGeometry{shown.width, shown.height});
    Rect r = WindowGeometry{shown.width, shown.height}.StageToWindow(kExitButton.hit);
    int same = 0, changed = 0;
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            same += hovered.At(x, y) == lit.At(x, y);
            changed += !(hovered.At(x, y) == shown.At(x, y));
        }
    }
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
    Sleep(200);
    const Image before = CaptureGameWindow(w);

    // The crystal below the centre dragged one cell to the left scores: its row
    // slides, runs merge and crystals fall, about 0.8 s of animation, so that a
    // capture meets it even when captures are slow. Some capture shows a frame
    // between the board before and the board after; at rest two captures agree.
    Drag(CentreOf(w, CellBox(17)), CentreOf(w, CellBox(16)));
    std::vector<Image> moving;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 600) {
        moving.push_back(CaptureGameWindow(w));
        Sleep(15);
    }
    EXPECT_TRUE(sim.WaitForLog("\"event\": \"move\", \"from\": 17, \"to\": 16, \"accepted\": true"))
        << sim.Log();
    Sleep(1500);
    Image rest1 = CaptureGameWindow(w);
    Sleep(300);
    Image rest2 = CaptureGameWindow(w);
    EXPECT_TRUE(rest1.pixels == rest2.pixels);
    EXPECT_FALSE(rest1.pixels == before.pixels);
    int between = 0;
    for (const Image& shot : moving) {
        between += !(shot.pixels == before.pixels) && !(shot.pixels == rest1.pixels);
    }
    EXPECT_GE(between, 1) << moving.size() << " captures";
    // A crystal of the middle column dragged up is refused.
    Sleep(800);
    Drag(CentreOf(w, CellBox(7)), CentreOf(w, CellBox(2)));
    EXPECT_TRUE(sim.WaitForLog("\"from\": 7, \"to\": 2, \"accepted\": false")) << sim.Log();
    // A press on the empty night sky is a stray click.
    Click(OnScreen(w, {1000, 590}));
    EXPECT_TRUE(sim.WaitForLog("\"event\": \"stray_click\"")) << sim.Log();

    // The exit button ends the game and shows screen 3; its button starts the next game.
    Click(CentreOf(w, kExitButton.hit));
    EXPECT_TRUE(sim.WaitForLog("\"event\": \"button\", \"element\": 3")) << sim.Log();
    EXPECT_TRUE(sim.WaitForLog("\"screen\": 3"));
    Click(CentreOf(w, LayoutOf(3).buttons[0].hit));
    EXPECT_TRUE(sim.WaitForLog("\"element\": 5, \"screen\": 3")) << sim.Log();
    EXPECT_TRUE(sim.WaitForLog("\"game\": 2"));

    // Ctrl+0 resets the page's zoom, and says so.
    Key(VK_CONTROL, false);
    Key('0', false);
    Key('0', true);
    Key(VK_CONTROL, true);
    EXPECT_TRUE(sim.WaitForLog("\"event\": \"zoom_reset\"")) << sim.Log();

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
    Sleep(300);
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
    EXPECT_GT(pageDiffers(CaptureGameWindow(w)), 10000);  // the page is zoomed in
    Key(VK_CONTROL, false);
    Key('0', false);
    Key('0', true);
    Key(VK_CONTROL, true);
    EXPECT_TRUE(sim.WaitForLog("\"event\": \"zoom_reset\", \"from\": 150")) << sim.Log();
    Sleep(300);
    EXPECT_EQ(pageDiffers(CaptureGameWindow(w)), 0);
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
    Drag(CentreOf(w, CellBox(17)), CentreOf(w, CellBox(16)));
    EXPECT_TRUE(sim.WaitForLog("\"screen\": 13, \"on\": \"notice\"}")) << sim.Log();
    EXPECT_EQ(sim.Log().find("\"event\": \"move\""), std::string::npos);

    // The page stops; a click on the night sky sent meanwhile is handled after, marked.
    PostMessageA(w, PageEventMessage(PageEvent::Freeze), 1500, 0);
    ASSERT_TRUE(sim.WaitForLog("\"kind\": \"freeze\", \"phase\": \"start\""));
    Click(OnScreen(w, {1000, 590}));
    const std::string during = sim.Log();
    ASSERT_EQ(during.find("\"kind\": \"freeze\", \"phase\": \"end\""), std::string::npos)
        << "the click took longer than the stop";
    EXPECT_EQ(CountOf(during, "\"event\": \"stray_click\""), 1);
    ASSERT_TRUE(sim.WaitForLog("\"screen\": 13, \"queued\": true}")) << sim.Log();
    const std::string log = sim.Log();
    EXPECT_LT(log.find("\"kind\": \"freeze\", \"phase\": \"end\""), log.find("\"queued\": true"));
    EXPECT_EQ(CountOf(log, "\"queued\": true"), 1);
}
