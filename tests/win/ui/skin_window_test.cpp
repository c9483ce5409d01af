// A window made of CSkinDialog with its four CBitmapBtn buttons and an
// OvrinDisplay, as the main window will be, captured from the screen: the
// markers at their places on the board picture, an element image, the texts
// in their panes, and the buttons' disabled and hover pictures. With
// TALLOWIN_SCREENS set (a folder), the captures are written there as .bmp.
// Also the hygiene around them: no repaint reaches other windows from a
// control that is not bound or already gone, the text font is put back before
// painting ends, and the button reads the mouse button from its message.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/status_text.h"
#include "engine/move_points.h"
#include "resources/resource_ids.h"
#include "settings/program_settings.h"
#include "tests/win/input/desktop_lock.h"
#include "screen/captured_images.h"
#include "tests/support/desktop.h"
#include "tests/support/import_hook.h"
#include "ui/ovrin_display.h"
#include "ui/skin_dialog.h"

namespace {

constexpr int kWindowLeft = 300;
constexpr int kWindowTop = 120;
constexpr int kClientWidth = 227;
constexpr int kClientHeight = 328;
// Where the main window puts its controls on the skin.
constexpr POINT kDisplayAt = {8, 11};
constexpr SIZE kDisplaySize = {211, 173};
constexpr POINT kAutoPlayAt = {9, 235};
constexpr POINT kShowHintAt = {118, 235};
constexpr POINT kPlayHintAt = {9, 268};
constexpr POINT kCollapseAt = {118, 268};
constexpr SIZE kButtonSize = {99, 32};

// Long enough for the test window to paint what it was given.
constexpr DWORD kPaintMs = 200;

Picture ResourcePicture(int id) {
    HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP bm = {};
    GetObjectA(bmp, sizeof bm, &bm);
    HDC screen = GetDC(nullptr);
    Picture p = PictureOf(screen, bmp, bm.bmWidth, bm.bmHeight);
    ReleaseDC(nullptr, screen);
    DeleteObject(bmp);
    return p;
}

// The sub-picture at (x, y) of size w x h equals the whole of the other.
int CountDifferent(const Picture& shot, int x, int y, const Picture& expected) {
    int n = 0;
    for (int j = 0; j < expected.height; ++j) {
        for (int i = 0; i < expected.width; ++i) {
            n += shot.At(x + i, y + j) != expected.At(i, j);
        }
    }
    return n;
}

bool Near(unsigned a, unsigned b, int tolerance = 8) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) {
            return false;
        }
    }
    return true;
}

constexpr unsigned kGreen = 0x00A000;
constexpr unsigned kBlue = 0x2040E0;

bool IsRed(unsigned px) {
    const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    return r > 150 && g < 100 && b < 100;
}

// A picture of solid colour with an optional white band from row whiteFrom down.
HBITMAP MakeBitmap(int w, int h, unsigned colour, int whiteFrom) {
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    HBRUSH fill = CreateSolidBrush(RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    RECT rc = {0, 0, w, h};
    FillRect(mem, &rc, fill);
    DeleteObject(fill);
    if (whiteFrom < h) {
        RECT band = {0, whiteFrom, w, h};
        FillRect(mem, &band, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return bmp;
}

class TestSkinWindow : public CSkinDialog {
public:
    TestSkinWindow() : CSkinDialog(102, IDB_SKIN) {}
    // Commands the buttons sent.
    int m_nCommands = 0;
    // What the main window lends its display.
    CapturedImages m_images;
    ProgramSettings m_settings;
    OvrinDisplay m_display{m_images, m_settings.m_bAlwaysHint};

protected:
    BOOL OnInitDialog() override {
        CSkinDialog::OnInitDialog();
        SetWindowPos(m_hWnd, HWND_TOPMOST, kWindowLeft, kWindowTop, kClientWidth, kClientHeight,
                     SWP_SHOWWINDOW);
        Place(kIdDisplay, kDisplayAt, kDisplaySize);
        Place(kIdAutoPlay, kAutoPlayAt, kButtonSize);
        Place(kIdShowHint, kShowHintAt, kButtonSize);
        Place(kIdPlayHint, kPlayHintAt, kButtonSize);
        Place(kIdCollapse, kCollapseAt, kButtonSize);
        m_display.SubclassDlgItem(kIdDisplay, m_hWnd);
        return TRUE;
    }

    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
            ++m_nCommands;
        }
        return CSkinDialog::OnMessage(msg, wp, lp, result);
    }

private:
    void Place(int id, POINT at, SIZE size) {
        SetWindowPos(GetDlgItem(id), nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER);
    }
};

class SkinWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_lock.Held()) << "another test holds the desktop";
        SetCursorPos(1800, 1000);
        ASSERT_TRUE(m_wnd.Create(nullptr));
        SetForegroundWindow(m_wnd.GetSafeHwnd());
        PumpMessages(300);
        m_skin = ResourcePicture(IDB_SKIN);
    }
    Picture Client() {
        return CaptureScreen({kWindowLeft, kWindowTop, kWindowLeft + kClientWidth,
                              kWindowTop + kClientHeight});
    }
    // A pixel of the display control, in its own coordinates.
    static unsigned Display(const Picture& shot, int x, int y) {
        return shot.At(kDisplayAt.x + x, kDisplayAt.y + y);
    }
    // The skin under that display pixel.
    unsigned SkinUnderDisplay(int x, int y) const {
        return m_skin.At(kDisplayAt.x + x, kDisplayAt.y + y);
    }

    DesktopLock m_lock;  // before the window: taken first, released last
    TestSkinWindow m_wnd;
    Picture m_skin;
};

TEST_F(SkinWindowTest, EmptyWindowShowsTheSkin) {
    const Picture shot = Client();
    SaveScreenshot(shot, "ui_empty");
    // Everything but the buttons is the skin itself.
    int different = 0;
    for (int y = 0; y < 230; ++y) {
        for (int x = 0; x < kClientWidth; ++x) {
            different += shot.At(x, y) != m_skin.At(x, y);
        }
    }
    EXPECT_EQ(different, 0);
    EXPECT_EQ(CountDifferent(shot, kPlayHintAt.x, kPlayHintAt.y, ResourcePicture(IDB_PLAYHINT)), 0);
    EXPECT_EQ(CountDifferent(shot, kShowHintAt.x, kShowHintAt.y, ResourcePicture(IDB_SHOWHINT)), 0);
}

TEST_F(SkinWindowTest, BoardPictureWithMarkersAtTheirPlaces) {
    // A 300 x 200 board at (100, 50), white in its lowest quarter.
    m_wnd.m_images.m_rcBoard = {100, 50, 399, 249};
    m_wnd.m_images.m_bmpBoard.Attach(MakeBitmap(300, 200, kGreen, 150));
    m_wnd.m_display.SetBoardText(EmptyBoardText());
    m_wnd.m_display.SetMove({kCodeDragMove, {250, 150}, {343, 150}});
    m_wnd.SetStatusText(kPaneState, kTextPlaying, TRUE);
    m_wnd.SetStatusText(kPaneElapsed, ElapsedText(3723), TRUE);
    m_wnd.SetStatusText(kPaneGames, GamesText(3), TRUE);
    PumpMessages(kPaintMs);
    const Picture shot = Client();
    SaveScreenshot(shot, "ui_board_markers");

    EXPECT_TRUE(Near(Display(shot, 5, 10), kGreen)) << std::hex << Display(shot, 5, 10);
    EXPECT_TRUE(Near(Display(shot, 200, 100), kGreen));
    // The white band leaves the skin visible; below the 160-pixel view the skin too.
    EXPECT_EQ(Display(shot, 100, 150), SkinUnderDisplay(100, 150));
    EXPECT_EQ(Display(shot, 100, 168), SkinUnderDisplay(100, 168));
    EXPECT_EQ(Display(shot, 212, 100), SkinUnderDisplay(212, 100)) << "board wider than 210";
    // Start marker at (94, 74): its red gem, its white corner showing the board.
    EXPECT_TRUE(IsRed(Display(shot, 94 + 11, 74 + 8)));
    EXPECT_TRUE(Near(Display(shot, 94, 74), kGreen));
    // Target marker at (159, 74): its frame red, its inside the board.
    EXPECT_TRUE(IsRed(Display(shot, 159, 74)));
    EXPECT_TRUE(IsRed(Display(shot, 159 + 19, 74 + 19)));
    EXPECT_TRUE(Near(Display(shot, 159 + 3, 74 + 3), kGreen));
    EXPECT_FALSE(IsRed(Display(shot, 159 - 1, 74)));

    // "Always hint": the next paint hides them, the one after shows them again.
    m_wnd.m_display.SetBoardText(EmptyBoardText());
    PumpMessages(kPaintMs);
    EXPECT_TRUE(Near(Display(Client(), 94 + 11, 74 + 8), kGreen));
    m_wnd.m_display.SetBoardText(EmptyBoardText());
    PumpMessages(kPaintMs);
    EXPECT_TRUE(IsRed(Display(Client(), 94 + 11, 74 + 8)));
}

TEST_F(SkinWindowTest, ElementImageInPlaceOfTheBoard) {
    m_wnd.m_images.m_rcBoard = {100, 50, 399, 249};
    m_wnd.m_images.m_bmpBoard.Attach(MakeBitmap(300, 200, kGreen, 200));
    m_wnd.m_images.m_bmpElements[5].Attach(MakeBitmap(40, 20, kBlue, 20));
    std::string text = EmptyBoardText();
    text[5] = 'X';
    m_wnd.m_display.SetBoardText(text);
    GameMove click;
    click.code = 5;
    m_wnd.m_display.SetMove(click);
    PumpMessages(kPaintMs);
    const Picture shot = Client();
    SaveScreenshot(shot, "ui_element");
    EXPECT_TRUE(Near(Display(shot, 80, 90), kBlue)) << std::hex << Display(shot, 80, 90);
    EXPECT_TRUE(Near(Display(shot, 99, 99), kBlue));
    EXPECT_EQ(Display(shot, 100, 100), SkinUnderDisplay(100, 100));
    EXPECT_EQ(Display(shot, 5, 10), SkinUnderDisplay(5, 10)) << "no board under an element";
    EXPECT_TRUE(IsRed(Display(shot, 48 + 11, 68 + 8)));

    // An element whose picture is not captured yet leaves the skin as it is.
    text = EmptyBoardText();
    text[6] = 'X';
    m_wnd.m_display.SetBoardText(text);
    m_wnd.m_display.SetMove({});
    PumpMessages(kPaintMs);
    const Picture empty = Client();
    EXPECT_EQ(Display(empty, 80, 90), SkinUnderDisplay(80, 90));
    EXPECT_EQ(Display(empty, 5, 10), SkinUnderDisplay(5, 10));
}

TEST_F(SkinWindowTest, TextsInTheirPanes) {
    EXPECT_FALSE(m_wnd.SetStatusText(5, "x", TRUE));
    EXPECT_TRUE(m_wnd.SetStatusText(kPaneState, kTextMonitoring, TRUE));
    EXPECT_TRUE(m_wnd.SetStatusText(kPaneGames, GamesText(12), TRUE));
    EXPECT_TRUE(m_wnd.SetStatusText(kPaneElapsed, ElapsedText(25 * 3600 + 61), TRUE));
    EXPECT_EQ(m_wnd.GetStatusText(kPaneGames), "Games: 12");
    EXPECT_EQ(m_wnd.GetStatusText(kPaneElapsed), "01:01:01");
    EXPECT_TRUE(m_wnd.SetStatusText(kPaneDiagnostics, "Screen: 13:1,2", FALSE));
    PumpMessages(kPaintMs);
    Picture shot = Client();
    SaveScreenshot(shot, "ui_texts");
    // Text pixels: light on the bottom bar, dark on the stats panel, where the skin is neither.
    auto count = [&](int index, bool white) {
        const RECT& rc = m_wnd.GetTextRect(index);
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right && x < kClientWidth; ++x) {
                const unsigned px = shot.At(x, y);
                const int sum = ((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF);
                n += px != m_skin.At(x, y) && (white ? sum > 3 * 180 : sum < 3 * 90);
            }
        }
        return n;
    };
    EXPECT_GT(count(kPaneState, true), 20);
    EXPECT_GT(count(kPaneGames, false), 10);
    // Not redrawn yet, and nothing in pane 4.
    EXPECT_EQ(count(kPaneDiagnostics, false), 0);
    EXPECT_EQ(count(4, false), 0);
    const RECT& state = m_wnd.GetTextRect(kPaneState);
    EXPECT_EQ(state.left, 9);
    EXPECT_EQ(state.top, 309);
    // The text is cut at its rectangle: the bar around pane 2 stays the skin.
    for (int x = 0; x < kClientWidth; ++x) {
        EXPECT_EQ(shot.At(x, 190), m_skin.At(x, 190)) << x;
    }
    InvalidateRect(m_wnd.GetSafeHwnd(), nullptr, TRUE);
    PumpMessages(kPaintMs);
    shot = Client();
    EXPECT_GT(count(kPaneDiagnostics, false), 10);
}

TEST_F(SkinWindowTest, ButtonsDisabledAndHovered) {
    // Show Hint lit by the mouse, then disabled by automatic play: the
    // capture goes (the other buttons take new pictures, which releases it),
    // and with it the hover state: lit without the capture, the button would
    // never see the mouse leave.
    SetCursorPos(kWindowLeft + kShowHintAt.x + 50, kWindowTop + kShowHintAt.y + 16);
    PumpMessages(300);
    EXPECT_EQ(m_wnd.m_btnShowHint.m_bHover, 1);
    m_wnd.ShowAutoPlayState(TRUE);
    EXPECT_EQ(m_wnd.m_btnShowHint.m_bHover, 0);
    SetCursorPos(1800, 1000);
    PumpMessages(kPaintMs);
    Picture shot = Client();
    SaveScreenshot(shot, "ui_running");
    EXPECT_FALSE(IsWindowEnabled(m_wnd.m_btnShowHint.GetSafeHwnd()));
    EXPECT_FALSE(IsWindowEnabled(m_wnd.m_btnPlayHint.GetSafeHwnd()));
    EXPECT_EQ(CountDifferent(shot, kShowHintAt.x, kShowHintAt.y,
                             ResourcePicture(IDB_SHOWHINT_DISABLED)),
              0);
    EXPECT_EQ(
        CountDifferent(shot, kPlayHintAt.x, kPlayHintAt.y, ResourcePicture(IDB_PLAYHINT_DISABLED)),
        0);
    EXPECT_EQ(CountDifferent(shot, kAutoPlayAt.x, kAutoPlayAt.y, ResourcePicture(IDB_STOP)), 0);
    // The hover picture comes before the disabled one while the state is set;
    // once it ends the button shows the disabled picture.
    m_wnd.m_btnShowHint.m_bHover = 1;
    InvalidateRect(m_wnd.m_btnShowHint.GetSafeHwnd(), nullptr, TRUE);
    PumpMessages(kPaintMs);
    EXPECT_EQ(CountDifferent(Client(), kShowHintAt.x, kShowHintAt.y,
                             ResourcePicture(IDB_SHOWHINT_HOVER)),
              0);
    SendMessageA(m_wnd.m_btnShowHint.GetSafeHwnd(), WM_KILLFOCUS, 0, 0);
    PumpMessages(kPaintMs);
    EXPECT_EQ(m_wnd.m_btnShowHint.m_bHover, 0);
    EXPECT_EQ(CountDifferent(Client(), kShowHintAt.x, kShowHintAt.y,
                             ResourcePicture(IDB_SHOWHINT_DISABLED)),
              0);

    // The mouse over Collapse lights it; moving away puts the normal picture back.
    SetCursorPos(kWindowLeft + kCollapseAt.x + 50, kWindowTop + kCollapseAt.y + 16);
    PumpMessages(300);
    shot = Client();
    SaveScreenshot(shot, "ui_hover");
    EXPECT_EQ(m_wnd.m_btnCollapse.m_bHover, 1);
    EXPECT_EQ(
        CountDifferent(shot, kCollapseAt.x, kCollapseAt.y, ResourcePicture(IDB_COLLAPSE_HOVER)), 0);
    EXPECT_EQ(GetCapture(), m_wnd.m_btnCollapse.GetSafeHwnd());
    SetCursorPos(1800, 1000);
    PumpMessages(300);
    EXPECT_EQ(m_wnd.m_btnCollapse.m_bHover, 0);
    EXPECT_EQ(CountDifferent(Client(), kCollapseAt.x, kCollapseAt.y, ResourcePicture(IDB_COLLAPSE)),
              0);

    // Leaving automatic play while collapsed keeps Show Hint disabled.
    m_wnd.m_bExpanded = FALSE;
    m_wnd.ShowAutoPlayState(FALSE);
    EXPECT_FALSE(IsWindowEnabled(m_wnd.m_btnShowHint.GetSafeHwnd()));
    EXPECT_TRUE(IsWindowEnabled(m_wnd.m_btnPlayHint.GetSafeHwnd()));
    SetCursorPos(1800, 1000);
    PumpMessages(kPaintMs);
}

TEST_F(SkinWindowTest, CollapsedWindowShowsTheLowerSkin) {
    // The main window hides the display panel when it collapses.
    ShowWindow(m_wnd.m_display.GetSafeHwnd(), SW_HIDE);
    m_wnd.m_nCollapseHeight = kCollapseHeight;
    m_wnd.m_bExpanded = FALSE;
    m_wnd.ShowExpandedState(FALSE);
    SetWindowPos(m_wnd.GetSafeHwnd(), nullptr, 0, 0, kClientWidth, kClientHeight - kCollapseHeight,
                 SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages(kPaintMs);
    const Picture shot =
        CaptureScreen({kWindowLeft, kWindowTop, kWindowLeft + kClientWidth,
                       kWindowTop + kClientHeight - kCollapseHeight});
    SaveScreenshot(shot, "ui_collapsed");
    int different = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < kClientWidth; ++x) {
            different += shot.At(x, y) != m_skin.At(x, kCollapseHeight + y);
        }
    }
    EXPECT_EQ(different, 0);
    EXPECT_EQ(m_wnd.GetTextRect(kPaneState).top, kClientHeight - kCollapseHeight - 19);
}

TEST_F(SkinWindowTest, OutOfRangePanesAreEmpty) {
    EXPECT_EQ(m_wnd.GetStatusText(kStatusPanes), "");
    EXPECT_EQ(m_wnd.GetStatusText(-1), "");
    const RECT& rc = m_wnd.GetTextRect(kStatusPanes);
    EXPECT_TRUE(rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0);
    const RECT& below = m_wnd.GetTextRect(-1);
    EXPECT_TRUE(below.left == 0 && below.top == 0 && below.right == 0 && below.bottom == 0);
}

// What the paints of one window leave in their paint DC: the font selected
// when painting began must be selected again when it ends, since the DC goes
// back to the system at EndPaint.
struct PaintWatch {
    HWND wnd = nullptr;
    HGDIOBJ fontAtBegin = nullptr;
    int paints = 0;
    int fontLeftSelected = 0;
};
PaintWatch s_watch;
ImportHook* s_pBeginPaint = nullptr;
ImportHook* s_pEndPaint = nullptr;

HDC WINAPI WatchBeginPaint(HWND wnd, PAINTSTRUCT* ps) {
    const auto real = reinterpret_cast<decltype(&BeginPaint)>(s_pBeginPaint->Original());
    HDC dc = real(wnd, ps);
    if (wnd == s_watch.wnd && dc != nullptr) {
        s_watch.fontAtBegin = GetCurrentObject(dc, OBJ_FONT);
    }
    return dc;
}

BOOL WINAPI WatchEndPaint(HWND wnd, const PAINTSTRUCT* ps) {
    if (wnd == s_watch.wnd) {
        ++s_watch.paints;
        s_watch.fontLeftSelected += GetCurrentObject(ps->hdc, OBJ_FONT) != s_watch.fontAtBegin;
    }
    const auto real = reinterpret_cast<decltype(&EndPaint)>(s_pEndPaint->Original());
    return real(wnd, ps);
}

TEST_F(SkinWindowTest, TextFontIsPutBackBeforePaintingEnds) {
    ImportHook begin("user32.dll", "BeginPaint", reinterpret_cast<void*>(&WatchBeginPaint));
    ImportHook end("user32.dll", "EndPaint", reinterpret_cast<void*>(&WatchEndPaint));
    ASSERT_TRUE(begin.IsActive() && end.IsActive());
    s_pBeginPaint = &begin;
    s_pEndPaint = &end;
    s_watch = PaintWatch{m_wnd.GetSafeHwnd()};
    m_wnd.SetStatusText(kPaneState, kTextPlaying, TRUE);
    InvalidateRect(m_wnd.GetSafeHwnd(), nullptr, TRUE);
    PumpMessages(kPaintMs);
    s_watch.wnd = nullptr;
    EXPECT_GT(s_watch.paints, 0);
    EXPECT_EQ(s_watch.fontLeftSelected, 0);
}

TEST_F(SkinWindowTest, ButtonTakesTheLeftButtonFromTheMessage) {
    CBitmapBtn& button = m_wnd.m_btnCollapse;
    const HWND wnd = button.GetSafeHwnd();
    ASSERT_EQ(button.m_bHover, 0);
    // A drag entering the button does not light it, whatever the mouse does now.
    SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 16));
    EXPECT_EQ(button.m_bHover, 0);
    EXPECT_NE(GetCapture(), wnd);
    SendMessageA(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(50, 16));
    EXPECT_EQ(button.m_bHover, 1);
    EXPECT_EQ(GetCapture(), wnd);
    // Dragged out: the hover state ends, the capture stays for the release.
    SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-200, 16));
    EXPECT_EQ(button.m_bHover, 0);
    EXPECT_EQ(GetCapture(), wnd);
    ReleaseCapture();
    PumpMessages(kPaintMs);
}

// Pumps this thread's messages until done() holds, at most ms.
template <typename Done>
bool PumpUntil(Done done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) {
            return false;
        }
        PumpMessages(20);
    }
    return true;
}

// Real input: the press makes the button take the capture itself; a quick
// drag off it before the release must leave it as it was, with no command.
TEST_F(SkinWindowTest, APressDraggedOffTheButtonLeavesItNormalAndSendsNothing) {
    CBitmapBtn& button = m_wnd.m_btnCollapse;
    const HWND wnd = button.GetSafeHwnd();
    const auto send = [](DWORD flags) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    };
    SetCursorPos(kWindowLeft + kCollapseAt.x + 50, kWindowTop + kCollapseAt.y + 16);
    ASSERT_TRUE(PumpUntil([&] { return button.m_bHover == 1; }, 3000));
    ASSERT_EQ(GetCapture(), wnd);
    send(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([&] { return (SendMessageA(wnd, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; },
                          3000))
        << "the press reached the button";
    // Still the button's own capture: it tracks the press to its release.
    // Windows tells a window of the capture it takes itself (Wine does not):
    // that is no loss.
    EXPECT_EQ(GetCapture(), wnd);
    SendMessageA(wnd, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(wnd));
    EXPECT_EQ(GetCapture(), wnd);
    EXPECT_EQ(button.m_bHover, 1);
    SetCursorPos(1800, 1000);
    send(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == nullptr; }, 3000));
    PumpMessages(kPaintMs);
    EXPECT_EQ(button.m_bHover, 0);
    EXPECT_EQ(SendMessageA(wnd, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_EQ(m_wnd.m_nCommands, 0);
    EXPECT_EQ(CountDifferent(Client(), kCollapseAt.x, kCollapseAt.y, ResourcePicture(IDB_COLLAPSE)),
              0);

    // Lit again, then another window of the thread takes the capture: the
    // hover ends, and the capture stays that window's.
    SetCursorPos(kWindowLeft + kCollapseAt.x + 50, kWindowTop + kCollapseAt.y + 16);
    ASSERT_TRUE(PumpUntil([&] { return button.m_bHover == 1; }, 3000));
    const HWND other = m_wnd.m_btnAutoPlay.GetSafeHwnd();
    SetCapture(other);
    PumpMessages(kPaintMs);
    EXPECT_EQ(GetCapture(), other);
    EXPECT_EQ(button.m_bHover, 0);
    ReleaseCapture();
    SetCursorPos(1800, 1000);
    PumpMessages(kPaintMs);
}

// A plain top-level window that counts the painting that reaches it.
class WitnessWindow {
public:
    WitnessWindow() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &WitnessWindow::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TallowinPaintWitness";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        RegisterClassA(&wc);
        m_hWnd = CreateWindowA(wc.lpszClassName, "witness", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700,
                               500, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
        UpdateWindow(m_hWnd);
        PumpMessages(kPaintMs);
        s_nPainting = 0;
    }
    ~WitnessWindow() { DestroyWindow(m_hWnd); }
    HWND Get() const { return m_hWnd; }
    // Paint messages seen, or a repaint still pending.
    static int Painting(HWND wnd) {
        return s_nPainting + (GetUpdateRect(wnd, nullptr, FALSE) != FALSE ? 1 : 0);
    }
    static void Reset() { s_nPainting = 0; }

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_PAINT || msg == WM_ERASEBKGND || msg == WM_NCPAINT) {
            ++s_nPainting;
        }
        return DefWindowProcA(wnd, msg, wp, lp);
    }
    static int s_nPainting;
    HWND m_hWnd;
};
int WitnessWindow::s_nPainting = 0;

TEST(UnboundControls, RepaintNoOtherWindow) {
    DesktopLock lock;
    WitnessWindow witness;
    ASSERT_EQ(WitnessWindow::Painting(witness.Get()), 0);
    auto repaintAll = [](TestSkinWindow& window, OvrinDisplay& display, CBitmapBtn& button) {
        display.SetBoardText(EmptyBoardText());
        GameMove drag;
        drag.code = kCodeDragMove;
        display.SetMove(drag);
        button.Invalidate();
        window.SetStatusText(kPaneState, kTextPlaying, TRUE);
        window.ShowAutoPlayState(TRUE);
        window.ShowExpandedState(FALSE);
    };

    // Never bound.
    TestSkinWindow unbound;
    OvrinDisplay& display = unbound.m_display;
    CBitmapBtn button;
    repaintAll(unbound, display, button);
    EXPECT_EQ(WitnessWindow::Painting(witness.Get()), 0);
    PumpMessages(kPaintMs);
    EXPECT_EQ(WitnessWindow::Painting(witness.Get()), 0);

    // Already destroyed, with its controls.
    TestSkinWindow gone;
    ASSERT_TRUE(gone.Create(nullptr));
    PumpMessages(kPaintMs);
    gone.DestroyWindow();
    PumpMessages(kPaintMs);
    WitnessWindow::Reset();
    repaintAll(gone, gone.m_display, gone.m_btnAutoPlay);
    EXPECT_EQ(WitnessWindow::Painting(witness.Get()), 0);
    PumpMessages(kPaintMs);
    EXPECT_EQ(WitnessWindow::Painting(witness.Get()), 0);
}

TEST(BitmapButton, HandCursorLoaded) {
    CBitmapBtn button;
    button.LoadHandCursor();
    EXPECT_NE(button.GetCursor(), nullptr);
}

}  // namespace
