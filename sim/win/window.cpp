// korvane-sim.exe's window: a browser-like top-level window (class
// "Chrome_WidgetWin_1") with a plain toolbar in its client area and the page
// in a child window (class "Chrome_RenderWidgetHostHWND"). All game behaviour
// lives in the portable Session; this file only turns window messages into
// session calls and session state into pixels.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sim/art.h"
#include "sim/layout.h"
#include "sim/options.h"
#include "sim/page_events.h"
#include "sim/render.h"
#include "sim/render_cmd.h"
#include "sim/session.h"

namespace {

constexpr char kFrameClass[] = "Chrome_WidgetWin_1";
constexpr char kPageClass[] = "Chrome_RenderWidgetHostHWND";
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMs = 16;

struct App {
    ksim::Options opt;
    std::unique_ptr<ksim::ArtStore> art;
    std::unique_ptr<ksim::Session> session;
    HWND frame = nullptr;
    HWND page = nullptr;
    FILE* log = nullptr;
    DWORD startMs = 0;  // the game's start, which --page-events counts from
    std::vector<ksim::ScheduledPageEvent> schedule;  // in time order
    size_t nextEvent = 0;
    // A freeze that begins as the next press comes (0: none waits).
    int freezeAtPressMs = 0;
    bool wasAnimating = false;
    int lastHover = -1;
    int lastScreen = -1;
    bool lastBonus = false;
    ksim::PageShown lastShown = ksim::PageShown::Game;
    int lastScroll = 0;
    bool lastNotice = false;
    bool shown = false;
};
App* s_app = nullptr;

struct LogFile {
    FILE* f = nullptr;
    ~LogFile() {
        if (f) {
            std::fclose(f);
        }
    }
};

void FlushLog() {
    for (const std::string& line : s_app->session->TakeLog()) {
        if (s_app->log) {
            std::fprintf(s_app->log, "%s\n", line.c_str());
        }
    }
    if (s_app->log) {
        std::fflush(s_app->log);
    }
}

// Paints an image at (x, y) of a DC, scaled by zoom percent.
void PaintImage(HDC dc, const ksim::Image& img, int x, int y, int zoom) {
    const int stride = (img.width * 3 + 3) & ~3;
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * img.height);
    for (int row = 0; row < img.height; ++row) {
        uint8_t* p = bits.data() + static_cast<size_t>(img.height - 1 - row) * stride;
        for (int col = 0; col < img.width; ++col) {
            const ksim::Rgb c = img.At(col, row);
            p[3 * col] = c.b;
            p[3 * col + 1] = c.g;
            p[3 * col + 2] = c.r;
        }
    }
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = img.width;
    bi.bmiHeader.biHeight = img.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    if (zoom == 100) {
        SetDIBitsToDevice(dc, x, y, img.width, img.height, 0, 0, 0, img.height, bits.data(), &bi,
                          DIB_RGB_COLORS);
    } else {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, x, y, img.width * zoom / 100, img.height * zoom / 100, 0, 0, img.width,
                      img.height, bits.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
    }
}

// The page's pixel (in the child's client area) as a stage point.
ksim::Point PageToStage(int px, int py) {
    return s_app->session->PageToStage({px, py});
}

// When the message being handled was sent, on GetTickCount's clock.
uint32_t SentMs() {
    return static_cast<uint32_t>(GetMessageTime());
}

// A point of a window's client area in window coordinates (outer top-left at 0, 0).
ksim::Point ToWindowCoords(HWND hwnd, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(hwnd, &p);
    RECT wr;
    GetWindowRect(s_app->frame, &wr);
    return {p.x - wr.left, p.y - wr.top};
}

void RepaintIfChanged(bool force) {
    ksim::SceneState sc = s_app->session->Scene(s_app->opt.homeIcon);
    bool animating = s_app->session->Animating();
    if (force || animating || s_app->wasAnimating || sc.hoverElement != s_app->lastHover ||
        sc.screen != s_app->lastScreen || sc.bonus != s_app->lastBonus ||
        sc.shown != s_app->lastShown || sc.scroll != s_app->lastScroll ||
        sc.notice != s_app->lastNotice) {
        InvalidateRect(s_app->page, nullptr, FALSE);
    }
    s_app->wasAnimating = animating;
    s_app->lastHover = sc.hoverElement;
    s_app->lastScreen = sc.screen;
    s_app->lastBonus = sc.bonus;
    s_app->lastShown = sc.shown;
    s_app->lastScroll = sc.scroll;
    s_app->lastNotice = sc.notice;
}

bool HandleKey(WPARAM key) {
    if (!(GetKeyState(VK_CONTROL) & 0x8000)) {
        return false;
    }
    DWORD now = GetTickCount();
    if (key == '0' || key == VK_NUMPAD0) {
        s_app->session->ZoomReset(now);
    } else if (key == VK_OEM_PLUS || key == VK_ADD) {
        s_app->session->ZoomBy(10, now);
    } else if (key == VK_OEM_MINUS || key == VK_SUBTRACT) {
        s_app->session->ZoomBy(-10, now);
    } else {
        return false;
    }
    FlushLog();
    RepaintIfChanged(true);
    return true;
}

void Freeze(int amount);

LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DWORD now = GetTickCount();
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            ksim::SceneState sc = s_app->session->Scene(s_app->opt.homeIcon);
            // The page is laid out in page pixels and shown through the zoom.
            const ksim::PageView& view = s_app->session->Page().View();
            ksim::Image page = ksim::RenderPage(*s_app->art, sc, view.Width(), view.Height());
            PaintImage(dc, page, 0, 0, view.zoom);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEMOVE: {
            // Ask to hear when the mouse leaves, so that no button stays lit.
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&tme);
            s_app->session->MouseMove(
                PageToStage(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))));
            RepaintIfChanged(false);
            return 0;
        }
        case WM_MOUSELEAVE:
            s_app->session->MouseMove({-10000, -10000});
            RepaintIfChanged(false);
            return 0;
        case WM_LBUTTONDOWN: {
            // The page gets busy just as the press comes: the rest of the
            // action waits in the queue.
            if (s_app->freezeAtPressMs > 0) {
                Freeze(std::exchange(s_app->freezeAtPressMs, 0));
                now = GetTickCount();
            }
            SetCapture(hwnd);
            SetFocus(hwnd);
            int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
            s_app->session->MouseDown(PageToStage(x, y), ToWindowCoords(hwnd, x, y), now, SentMs());
            FlushLog();
            RepaintIfChanged(true);
            return 0;
        }
        case WM_LBUTTONUP: {
            ReleaseCapture();
            int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
            s_app->session->MouseUp(PageToStage(x, y), ToWindowCoords(hwnd, x, y), now, SentMs());
            FlushLog();
            RepaintIfChanged(true);
            // A click may have changed the screen: show it now, as a browser
            // does at its next frame, not when the queue next runs dry (on a
            // busy machine that was later than the player's next look).
            UpdateWindow(hwnd);
            return 0;
        }
        case WM_KEYDOWN:
            if (HandleKey(wp)) {
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

void LayoutPage() {
    RECT rc;
    GetClientRect(s_app->frame, &rc);
    MoveWindow(s_app->page, 0, ksim::kToolbarHeight, rc.right,
               rc.bottom > ksim::kToolbarHeight ? rc.bottom - ksim::kToolbarHeight : 0, TRUE);
    RECT pc;
    GetClientRect(s_app->page, &pc);
    s_app->session->SetPageSize(pc.right, pc.bottom);
}

// The page's thread stops: no painting, no input, no timer. Input sent
// meanwhile waits in the queue and is handled afterwards, in order.
void Freeze(int amount) {
    const DWORD from = GetTickCount();
    const DWORD ms = s_app->session->FreezeBegins(amount, from);
    FlushLog();
    Sleep(ms);
    s_app->session->FreezeEnded(from, GetTickCount());
    FlushLog();
}

void ApplyPageEvent(ksim::PageEvent e, int amount, int place) {
    const DWORD now = GetTickCount();
    switch (e) {
        case ksim::PageEvent::Scroll:
            s_app->session->Scroll(amount, now);
            break;
        case ksim::PageEvent::OtherTab:
            s_app->session->ShowOtherTab(amount, now);
            break;
        case ksim::PageEvent::Notice:
            s_app->session->ShowNotice(amount, place, now);
            break;
        case ksim::PageEvent::Reload:
            s_app->session->Reload(amount, now);
            break;
        case ksim::PageEvent::Freeze:
            if (place == static_cast<int>(ksim::FreezeStart::AtNextPress)) {
                s_app->freezeAtPressMs = amount;
            } else {
                Freeze(amount);
            }
            return;
    }
    FlushLog();
    RepaintIfChanged(true);
    // Shown at once, as a browser does at its next frame: the event's start
    // line is when the page changed on the screen.
    UpdateWindow(s_app->page);
}

void RunSchedule() {
    App& a = *s_app;
    while (a.nextEvent < a.schedule.size() &&
           GetTickCount() - a.startMs >= a.schedule[a.nextEvent].atMs) {
        const ksim::ScheduledPageEvent& e = a.schedule[a.nextEvent++];
        ApplyPageEvent(e.event, e.amount, e.place);
    }
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DWORD now = GetTickCount();
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT rc;
            GetClientRect(hwnd, &rc);
            PaintImage(dc, ksim::RenderToolbar(*s_app->art, rc.right), 0, 0, 100);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            if (s_app->page) {
                LayoutPage();
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            if (s_app->shown && wp != SIZE_MINIMIZED) {
                RECT wr;
                GetWindowRect(hwnd, &wr);
                s_app->session->Resized(wr.right - wr.left, wr.bottom - wr.top, now);
                FlushLog();
            }
            return 0;
        case WM_TIMER:
            if (wp == kFrameTimer) {
                RunSchedule();
                s_app->session->Tick(GetTickCount());
                FlushLog();
                RepaintIfChanged(false);
            }
            return 0;
        case WM_LBUTTONDOWN: {
            // The toolbar: no part of the game.
            int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
            s_app->session->StrayClick(ToWindowCoords(hwnd, x, y), now, SentMs());
            FlushLog();
            return 0;
        }
        case WM_KEYDOWN:
            if (HandleKey(wp)) {
                return 0;
            }
            break;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            KillTimer(hwnd, kFrameTimer);
            s_app->session->Exit(now);
            FlushLog();
            PostQuitMessage(0);
            return 0;
        default:
            if (msg >= ksim::kPageEventMessageBase &&
                msg < ksim::kPageEventMessageBase + ksim::kPageEventCount) {
                // wParam is a signed int for a scroll. A place out of range must not
                // turn into a good one when cut to an int: the session refuses -1.
                const bool placeFits =
                    lp >= 0 && lp <= static_cast<LPARAM>(ksim::NoticePlace::Board);
                ApplyPageEvent(static_cast<ksim::PageEvent>(msg - ksim::kPageEventMessageBase),
                               static_cast<int>(wp), placeFits ? static_cast<int>(lp) : -1);
                return 0;
            }
            break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int RunWindow(const ksim::Options& o) {
    App app;
    s_app = &app;
    app.opt = o;
    LogFile logFile;
    if (!o.logFile.empty()) {
        logFile.f = std::fopen(o.logFile.c_str(), "w");
        if (!logFile.f) {
            std::fprintf(stderr, "korvane-sim: cannot write %s\n", o.logFile.c_str());
            return 2;
        }
        app.log = logFile.f;
    }
    app.art = std::make_unique<ksim::ArtStore>(ksim::PlatformArtLoader(o));
    app.startMs = GetTickCount();
    app.session = std::make_unique<ksim::Session>(o, app.startMs);
    app.schedule = o.pageEvents;
    std::stable_sort(app.schedule.begin(), app.schedule.end(),
                     [](const auto& a, const auto& b) { return a.atMs < b.atMs; });

    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    wc.lpszClassName = kFrameClass;
    RegisterClassA(&wc);
    WNDCLASSA pc = {};
    pc.lpfnWndProc = PageProc;
    pc.hInstance = inst;
    pc.hCursor = wc.hCursor;
    pc.lpszClassName = kPageClass;
    RegisterClassA(&pc);

    int w = o.windowWidth > 0 ? o.windowWidth : ksim::kDefaultWindowWidth;
    int h = o.windowHeight > 0 ? o.windowHeight : ksim::kDefaultWindowHeight;
    int x = o.posSet ? o.posX : 40, y = o.posSet ? o.posY : 40;
    app.frame = CreateWindowExA(0, kFrameClass, ksim::kWindowTitle, WS_OVERLAPPEDWINDOW, x, y, w, h,
                                nullptr, nullptr, inst, nullptr);
    if (!app.frame) {
        std::fprintf(stderr, "korvane-sim: cannot create the window\n");
        return 1;
    }
    app.page = CreateWindowExA(0, kPageClass, "", WS_CHILD | WS_VISIBLE, 0, ksim::kToolbarHeight,
                               10, 10, app.frame, nullptr, inst, nullptr);
    LayoutPage();
    ShowWindow(app.frame, SW_SHOWNORMAL);
    UpdateWindow(app.frame);
    SetForegroundWindow(app.frame);
    SetFocus(app.page);
    app.shown = true;
    // Where the page really lies in the window, for tests that compare with render.
    {
        RECT wr;
        GetWindowRect(app.frame, &wr);
        POINT p = {0, 0};
        ClientToScreen(app.page, &p);
        if (app.log) {
            std::fprintf(app.log,
                         "{\"t\": 0, \"event\": \"window\", \"outer\": [%ld, %ld, %ld, %ld], "
                         "\"page\": [%ld, %ld], \"look\": %d}\n",
                         wr.left, wr.top, wr.right, wr.bottom, p.x - wr.left, p.y - wr.top, o.look);
        }
    }
    FlushLog();
    SetTimer(app.frame, kFrameTimer, kFrameMs, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    s_app = nullptr;
    return 0;
}
