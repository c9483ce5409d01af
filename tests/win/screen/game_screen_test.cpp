// GameScreen on real windows under Wine: the candidate filter, the program's
// own window never taken, the confirmation of the game window, sector cycling
// and the lock, a one-pixel resize ending the lock, a covered or hidden game,
// the zoom reset sent once and only after 3 s in front, the Chrome resize
// of a window showing the game site's home icon, and the page window the fence takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "screen/game_screen.h"
#include "screen/mouse_input_win.h"
#include "screen/window_utils_win.h"
#include "screen/image_buffer_win.h"
#include "screen/window_capture_win.h"
#include "screen/window_rules.h"
#include "tests/unit/screen/fixtures.h"
#include "tests/win/screen/test_windows.h"
#include "win/buffer_dc.h"

namespace {

constexpr ColorRef kBackground = MakeRgb(120, 120, 120);

bool Listed(HWND wnd) {
    std::vector<HWND> list;
    ListCandidateWindows(list);
    return std::find(list.begin(), list.end(), wnd) != list.end();
}

class GameScreenTest : public ::testing::Test {
protected:
    ImageBuffer Picture(int w, int h) { return SolidImage(w, h, kBackground); }

    ReadOptions m_options;

    PatternTemplates m_templates;
};

TEST_F(GameScreenTest, CandidateFilterOnRealWindows) {
    PictureWindow fits("Chrome_WidgetWin_1", "Korvane", 10, 10, Picture(451, 401));
    PictureWindow narrow("Chrome_WidgetWin_1", "Korvane", 20, 20, Picture(450, 401));
    PictureWindow low("Chrome_WidgetWin_1", "Korvane", 20, 20, Picture(451, 400));
    PictureWindow button("TallowinButtonHost", "Korvane", 30, 30, Picture(600, 500));
    PictureWindow store("TallowinStoreFront", "Microsoft Store", 40, 40, Picture(600, 500));
    PictureWindow untitled("TallowinUntitled", "", 50, 50, Picture(600, 500));
    PictureWindow hidden("TallowinHidden", "Korvane", 60, 60, Picture(600, 500));
    ShowWindow(hidden.Get(), SW_HIDE);
    PictureWindow minimised("TallowinMinimised", "Korvane", 60, 60, Picture(600, 500));
    ShowWindow(minimised.Get(), SW_MINIMIZE);
    Settle();
    EXPECT_TRUE(Listed(fits.Get()));
    EXPECT_FALSE(Listed(narrow.Get()));
    EXPECT_FALSE(Listed(low.Get()));
    EXPECT_FALSE(Listed(button.Get()));
    EXPECT_FALSE(Listed(store.Get()));
    EXPECT_FALSE(Listed(untitled.Get()));
    EXPECT_FALSE(Listed(hidden.Get()));
    EXPECT_FALSE(Listed(minimised.Get()));

    PictureWindow page("TallowinPageHost", "Korvane", 100, 100, Picture(600, 500));
    const HWND inner = page.AddChild("TallowinPanel", 0, 0, 300, 300);
    const HWND area = page.AddChild("Chrome_RenderWidgetHostHWND", 10, 10, 200, 200);
    (void)inner;
    EXPECT_EQ(FindChildWindowByClass(page.Get(), "renderwidgethost"), area);
    EXPECT_EQ(FindChildWindowByClass(page.Get(), "NoSuchClass"), nullptr);
}

TEST_F(GameScreenTest, OwnWindowNeverChosenAndTopmostCandidateSearched) {
    PictureWindow game("TallowinGameA", "Korvane", 50, 50, Picture(800, 600));
    PictureWindow mine("TallowinMine", "Tallowin", 100, 100, Picture(500, 450));
    ASSERT_TRUE(BringToFront(mine.Get()));
    GameScreen screen(m_templates);
    ASSERT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.m_hGameWnd, mine.Get());  // the topmost candidate
    screen.SetProgramWindow(mine.Get());
    ASSERT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.m_hGameWnd, game.Get());
}

TEST_F(GameScreenTest, ConfirmSectorsLockResizeCoverAndHide) {
    ImageBuffer picture = Picture(1000, 800);
    PaintCentred(picture, m_templates.Image(191), {700, 150});
    PictureWindow game("TallowinGameB", "Korvane", 40, 30, picture);
    ASSERT_TRUE(BringToFront(game.Get()));
    GameScreen screen(m_templates);
    // Sector 1 holds nothing; the board anchor is looked for in sector 2.
    EXPECT_FALSE(screen.FindGameArea(m_options));
    EXPECT_EQ(screen.m_hGameWnd, game.Get());
    EXPECT_EQ(screen.Reader().SearchSector(), 1);
    ASSERT_TRUE(screen.FindGameArea(m_options));
    EXPECT_EQ(screen.GetGameAreaOrigin().x, 700);
    EXPECT_EQ(screen.GetGameAreaOrigin().y, 150);
    EXPECT_EQ(screen.GetScreenCode(), 13);
    EXPECT_TRUE(screen.IsGameAreaKnown());
    EXPECT_TRUE(screen.FindGameArea(m_options));
    EXPECT_EQ(screen.Reader().SearchSector(), 7);

    // Confirmed: a new topmost candidate elsewhere does not take its place.
    PictureWindow other("TallowinOther", "Other", 1100, 30, Picture(600, 500));
    ASSERT_TRUE(BringToFront(other.Get()));
    EXPECT_TRUE(screen.FindGameArea(m_options));
    EXPECT_EQ(screen.m_hGameWnd, game.Get());

    // One pixel wider: the lock ends and the next search starts at sector 1.
    SetWindowPos(game.Get(), nullptr, 0, 0, 1001, 800, SWP_NOMOVE | SWP_NOZORDER);
    Settle();
    EXPECT_FALSE(screen.FindGameArea(m_options));
    EXPECT_EQ(screen.Reader().SearchSector(), 1);
    ASSERT_TRUE(screen.FindGameArea(m_options));
    EXPECT_TRUE(screen.Reader().IsAreaLocked());

    // Covered: captured with the cover, not found, but the window stays the game's.
    PictureWindow cover("TallowinCover", "Cover", 40 + 650, 30 + 100, Picture(460, 410));
    ASSERT_TRUE(BringToFront(cover.Get()));
    EXPECT_FALSE(screen.FindGameArea(m_options));
    EXPECT_EQ(screen.m_hGameWnd, game.Get());
    DestroyWindow(cover.Get());
    Settle();
    EXPECT_FALSE(screen.FindGameArea(m_options));  // sector 1
    ASSERT_TRUE(screen.FindGameArea(m_options));   // sector 2

    // Hidden while its area is known: the old area is not on the topmost
    // candidate, so nothing is chosen; the next search takes that candidate.
    ShowWindow(game.Get(), SW_HIDE);
    Settle();
    EXPECT_FALSE(screen.FindGameArea(m_options));
    EXPECT_FALSE(screen.HasGameWindow());
    EXPECT_FALSE(screen.FindGameArea(m_options));
    EXPECT_EQ(screen.m_hGameWnd, other.Get());
}

TEST_F(GameScreenTest, ZoomResetOnceAfterThreeSecondsInFrontAndNotDuringPlay) {
    PictureWindow browser("Chrome_WidgetWin_1", "Korvane", 60, 40, Picture(900, 700));
    ASSERT_TRUE(BringToFront(browser.Get()));
    GameScreen screen(m_templates);
    screen.FindGameArea(m_options);
    EXPECT_TRUE(screen.IsZoomResetPending());
    Settle(1500);
    screen.FindGameArea(m_options);
    EXPECT_EQ(browser.Keys(), "");
    Settle(1700);
    m_options.autoPlay = true;
    screen.FindGameArea(m_options);
    Settle(200);
    EXPECT_EQ(browser.Keys(), "");
    EXPECT_TRUE(screen.IsZoomResetPending());
    m_options.autoPlay = false;
    screen.FindGameArea(m_options);
    Settle(300);
    EXPECT_FALSE(screen.IsZoomResetPending());
    EXPECT_EQ(browser.Keys(), "c17 c48 ");
    screen.FindGameArea(m_options);
    Settle(300);
    EXPECT_EQ(browser.Keys(), "c17 c48 ");
}

TEST_F(GameScreenTest, ChromeWindowSizedToTheGamePageWhenTheHomeIconShows) {
    ImageBuffer picture = Picture(1000, 800);
    PaintCentred(picture, m_templates.Image(988), {916 - 30, 200});
    PictureWindow browser("Chrome_WidgetWin_1", "Korvane", 20, 20, picture);
    SetWindowPos(browser.Get(), nullptr, 0, 0, 916, 700, SWP_NOMOVE | SWP_NOZORDER);
    const HWND page = browser.AddChild(kChromePageClass, 8, 92, 900, 600);
    Settle();
    GameScreen screen(m_templates);
    auto width = [&] {
        RECT rc;
        GetWindowRect(browser.Get(), &rc);
        return rc.right - rc.left;
    };
    // The page follows the window's width, 16 pixels narrower, and the icon
    // stays at the right edge.
    auto follow = [&] {
        Settle();
        ImageBuffer moved = Picture(1000, 800);
        PaintCentred(moved, m_templates.Image(988), {width() - 30, 200});
        browser.SetPicture(moved);
        MoveWindow(page, 8, 92, width() - 16, 600, TRUE);
        Settle();
    };
    screen.FindGameArea(m_options);  // sees the icon
    EXPECT_TRUE(screen.Reader().HomeIconSeen());
    EXPECT_EQ(width(), 916);
    screen.FindGameArea(m_options);
    EXPECT_EQ(width(), 916 + 848 - 900 - 5);
    // The capture right after a resize may miss the icon at the new edge; it
    // is seen again at the next search, and the one after that acts on it.
    follow();
    screen.FindGameArea(m_options);
    screen.FindGameArea(m_options);
    EXPECT_EQ(width(), 864);
    follow();
    for (int i = 0; i < 3; ++i) {
        screen.FindGameArea(m_options);
        EXPECT_TRUE(screen.Reader().HomeIconSeen());
    }
    EXPECT_EQ(width(), 864);

    // Not while automatic play is on.
    MoveWindow(page, 8, 92, 700, 600, TRUE);
    m_options.autoPlay = true;
    screen.FindGameArea(m_options);
    EXPECT_EQ(width(), 864);
}

TEST_F(GameScreenTest, ReadBoardCapturesPicturesAndWaitsForTheMouseButton) {
    const PixelPoint a = {700, 150};
    ImageBuffer picture = Picture(1280, 800);
    PaintCentred(picture, m_templates.Image(191), a);
    PaintCentred(picture, m_templates.Image(181), {a.x + 380, a.y - 40});
    PictureWindow game("TallowinGameC", "Korvane", 0, 0, picture);
    ASSERT_TRUE(BringToFront(game.Get()));
    SetCursorPos(1700, 1000);  // away from the game: the button presses below land on nothing
    GameScreen screen(m_templates);
    std::string text;
    for (int i = 0; i < 4 && screen.Board().empty(); ++i) {
        text = screen.ReadBoard();
    }
    std::string expected(30, '.');
    expected[17] = 'X';
    EXPECT_EQ(text, expected);
    ASSERT_EQ(screen.Board().size(), 25u);
    const CapturedImages& images = screen.Images();
    EXPECT_EQ(images.m_bmpElements[17].GetSize().cx, 192);
    EXPECT_EQ(images.m_bmpElements[17].GetSize().cy, 97);
    EXPECT_EQ(images.m_bmpBoard.GetSize().cx, 464);
    EXPECT_EQ(images.m_rcBoard.top, a.y - 46);

    // The user holds the primary button: the previous text, the board left as
    // it is although the game has gone from the screen.
    game.SetPicture(Picture(1280, 800));
    Settle(100);
    PressMouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(screen.ReadBoard(), expected);
    EXPECT_EQ(screen.Board().size(), 25u);
    PressMouse(MOUSEEVENTF_LEFTUP);

    // Not locked (the game moved away): nothing is searched, 30 "." and the board kept.
    EXPECT_EQ(screen.ReadBoard(), std::string(30, '.'));
    EXPECT_FALSE(screen.Reader().IsAreaLocked());
    EXPECT_EQ(screen.Board().size(), 25u);
    PressMouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(screen.ReadBoard(), std::string(30, '.'));
    EXPECT_EQ(screen.Board().size(), 25u);
    PressMouse(MOUSEEVENTF_LEFTUP);
}

// A window painted through the paint buffer: a green background and a
// transparent sprite over it reach the screen in one copy.
LRESULT CALLBACK BufferedProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        CBufferDC dc(wnd);
        HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
        FillRect(dc, &dc.GetClientRect(), green);
        DeleteObject(green);
        CTransBmp* sprite = reinterpret_cast<CTransBmp*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
        if (sprite != nullptr) {
            sprite->DrawTransparent(dc, 10, 10);
        }
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

TEST_F(GameScreenTest, PaintBufferPutsThePictureOnTheScreen) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = BufferedProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TallowinBuffered";
    RegisterClassA(&wc);
    ImageBuffer spriteImage(20, 20);
    spriteImage.FillRect({0, 0, 19, 19}, MakeRgb(255, 255, 255));
    spriteImage.FillRect({5, 5, 9, 9}, MakeRgb(200, 0, 0));
    CTransBmp sprite;
    sprite.Attach(BitmapFromImage(spriteImage));
    HWND wnd = CreateWindowExA(0, "TallowinBuffered", "buffered", WS_POPUP, 300, 300, 120, 80,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&sprite));
    ShowWindow(wnd, SW_SHOWNORMAL);
    UpdateWindow(wnd);
    ASSERT_TRUE(BringToFront(wnd));
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Settle();
    WindowCapture capture;
    ASSERT_TRUE(capture.CaptureWindow(wnd));
    const ImageBuffer& shot = capture.Current().Image();
    EXPECT_EQ(shot.GetPixel(2, 2), MakeRgb(0, 160, 0));
    EXPECT_EQ(shot.GetPixel(12, 12), MakeRgb(0, 160, 0));  // the sprite's white
    EXPECT_EQ(shot.GetPixel(17, 17), MakeRgb(200, 0, 0));  // its red square
    EXPECT_EQ(shot.GetPixel(119, 79), MakeRgb(0, 160, 0));
    DestroyWindow(wnd);
    Settle(50);
}

// The fence keeps presses on the page the browser shows: another tab's page
// window is hidden and may come first among the browser's children.
TEST_F(GameScreenTest, TheFenceTakesTheVisiblePageThatHoldsThePress) {
    PictureWindow browser("Chrome_WidgetWin_1", "Korvane", 20, 20, Picture(900, 700));
    const HWND other = browser.AddChild(kChromePageClass, 8, 92, 880, 600);
    ShowWindow(other, SW_HIDE);
    browser.AddChild(kChromePageClass, 8, 92, 880, 600);
    ASSERT_TRUE(BringToFront(browser.Get()));
    Settle();
    EXPECT_EQ(CheckFence(browser.Get(), {20 + 400, 20 + 300}), FenceVerdict::Clear);
    EXPECT_EQ(CheckFence(browser.Get(), {20 + 400, 20 + 40}), FenceVerdict::OutsidePage)
        << "the toolbar";
}

}  // namespace
