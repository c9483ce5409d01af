// The capture of the game window on real windows under Wine: the whole
// window from the screen, only some of its rectangles (partly off the screen,
// partly covered), pictures cut from it with black outside, templates from the
// program's resources found in it, the window helpers, the mouse-button guard
// with swapped buttons, and transparent drawing.
#include <gtest/gtest.h>

#include "image/image_buffer_win.h"
#include "image/pixels.h"
#include "screen/resource_templates_win.h"
#include "screen/window_capture_win.h"
#include "win/window_utils_win.h"
#include "tests/win/screen/picture_window.h"
#include "win/gdi.h"
#include "win/trans_bmp.h"

namespace {

constexpr UINT kTestTemplate = 100;

ImageBuffer Pattern(int w, int h, unsigned seed) {
    ImageBuffer image(w, h);
    std::uint32_t s = seed;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            image.SetPixel(x, y, s >> 8);
        }
    }
    return image;
}

ImageBuffer TestTemplate() {
    UniqueBitmap bitmap(LoadBitmapResource(kTestTemplate));
    return ImageFromBitmap(bitmap.Get());
}

TEST(Capture, SnapshotRegionsCountsAndChecksums) {
    ImageBuffer picture = Pattern(200, 150, 1);
    picture.FillRect({10, 10, 59, 39}, MakeRgb(91, 160, 253));
    const ImageBuffer tmpl = TestTemplate();
    ASSERT_EQ(tmpl.GetWidth(), 6);
    ASSERT_EQ(tmpl.GetHeight(), 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            picture.SetPixel(120 + x, 90 + y, tmpl.GetPixel(x, y));
        }
    }
    PictureWindow window("TallowinCaptureTest", "capture", 100, 80, picture);
    const HWND wnd = window.Get();
    ASSERT_TRUE(BringToFront(wnd));
    WindowCapture capture;
    EXPECT_TRUE(capture.Current().Image().IsEmpty());
    ASSERT_TRUE(capture.CaptureWindow(wnd));
    const ImageBuffer& shot = capture.Current().Image();
    ASSERT_EQ(shot.GetWidth(), 201);  // the rectangle is taken as inclusive
    ASSERT_EQ(shot.GetHeight(), 151);
    const PixelRect inside = {0, 0, 199, 149};
    EXPECT_EQ(ImageChecksum(CutRegion(shot, inside)), ImageChecksum(picture));
    EXPECT_EQ(CountColor(shot, MakeRgb(91, 160, 253), inside, 0), 50 * 30);
    EXPECT_EQ(RegionChecksum(shot, {-5, -5, 20, 20}), RegionChecksum(picture, {-5, -5, 20, 20}));

    // A picture cut from the capture, black where the window is not.
    HBITMAP region = nullptr;
    ASSERT_TRUE(capture.CutRegion({-5, 140, 30, 160}, region));
    UniqueBitmap owned(region);
    const ImageBuffer cut = ImageFromBitmap(region);
    ASSERT_EQ(cut.GetWidth(), 36);
    EXPECT_EQ(cut.GetPixel(0, 0), 0u);
    EXPECT_EQ(cut.GetPixel(5, 0), picture.GetPixel(0, 140));
    EXPECT_EQ(cut.GetPixel(5, 10), 0u);  // below the snapshot

    // The program's templates come from its resources and are found in the capture.
    ResourceTemplates templates;
    const SearchTemplate& resource = templates.Get(kTestTemplate);
    ASSERT_FALSE(resource.IsEmpty());
    PixelPoint found = {-1, -1};
    EXPECT_TRUE(FindBitmap(shot, resource, inside, 0, found));
    EXPECT_EQ(found.x, 123);
    EXPECT_EQ(found.y, 92);
    EXPECT_TRUE(templates.Get(4242).IsEmpty());  // no such resource
    EXPECT_FALSE(FindBitmap(shot, resource, {0, 0, 122, 149}, 0, found));

    // Once cleared there is nothing to cut from.
    capture.Clear();
    EXPECT_TRUE(capture.Current().Image().IsEmpty());
    EXPECT_FALSE(capture.CutRegion({0, 0, 9, 9}, region));
}

// Each pixel of the region capture is the whole capture's inside the
// rectangles (cut to the window) and black outside them.
void ExpectOnlyRegions(const ImageBuffer& whole, const ImageBuffer& part,
                       const std::vector<PixelRect>& regions, const std::string& label) {
    ASSERT_EQ(part.GetWidth(), whole.GetWidth()) << label;
    ASSERT_EQ(part.GetHeight(), whole.GetHeight()) << label;
    int wrong = 0;
    for (int y = 0; y < whole.GetHeight(); ++y) {
        for (int x = 0; x < whole.GetWidth(); ++x) {
            bool inside = false;
            for (const PixelRect& rc : regions) {
                inside = inside || (x >= rc.left && x <= rc.right && y >= rc.top && y <= rc.bottom);
            }
            wrong += part.GetPixel(x, y) != (inside ? whole.GetPixel(x, y) : 0u) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << label;
}

TEST(Capture, RegionsAreTheWholeCapturesPixelsOffScreenAndCovered) {
    // Off the primary monitor's top and right edges, with a window over it.
    PictureWindow window("TallowinRegionTest", "regions", 1800, -40, Pattern(200, 150, 4));
    PictureWindow cover("TallowinRegionCover", "cover", 1830, 60, Pattern(40, 30, 5));
    const HWND wnd = window.Get();
    ASSERT_TRUE(BringToFront(wnd));
    ASSERT_TRUE(BringToFront(cover.Get()));
    WindowCapture capture;
    ASSERT_TRUE(capture.CaptureWindow(wnd));
    const ImageBuffer whole = capture.Current().Image();
    ASSERT_EQ(whole.GetWidth(), 201);
    // The part on the screen as shown, the cover over it; black off the screen.
    EXPECT_EQ(whole.GetPixel(50, 80), Pattern(200, 150, 4).GetPixel(50, 80));
    EXPECT_EQ(whole.GetPixel(40, 110), Pattern(40, 30, 5).GetPixel(10, 10));
    EXPECT_EQ(whole.GetPixel(50, 10), 0u);
    EXPECT_EQ(whole.GetPixel(150, 80), 0u);

    const std::vector<PixelRect> first = {{-5, -5, 30, 60}, {20, 50, 170, 120}, {300, 10, 320, 20}};
    ASSERT_TRUE(capture.CaptureRegions(wnd, first));
    ExpectOnlyRegions(whole, capture.Current().Image(), first, "first");
    const std::vector<PixelRect> more = {{150, 0, 199, 149}};
    ASSERT_TRUE(capture.AddRegions(wnd, more));
    std::vector<PixelRect> both = first;
    both.insert(both.end(), more.begin(), more.end());
    ExpectOnlyRegions(whole, capture.Current().Image(), both, "added");
    // Cut pictures come from the region capture as from the whole one.
    HBITMAP region = nullptr;
    ASSERT_TRUE(capture.CutRegion({30, 60, 60, 90}, region));
    UniqueBitmap owned(region);
    EXPECT_EQ(ImageChecksum(ImageFromBitmap(region)),
              ImageChecksum(CutRegion(whole, {30, 60, 60, 90})));

    // A fresh region capture starts black again; after a whole capture there is
    // nothing to add to, and the next region capture keeps none of its pixels.
    ASSERT_TRUE(capture.CaptureRegions(wnd, more));
    ExpectOnlyRegions(whole, capture.Current().Image(), more, "fresh");
    ASSERT_TRUE(capture.CaptureWindow(wnd));
    EXPECT_FALSE(capture.AddRegions(wnd, more));
    ASSERT_TRUE(capture.CaptureRegions(wnd, first));
    ExpectOnlyRegions(whole, capture.Current().Image(), first, "after a whole capture");

    // The same rectangles again after the picture changed show the new pixels.
    window.SetPicture(Pattern(200, 150, 6));
    ImageBuffer changed;
    for (int tries = 0;
         tries < 100 && (changed.IsEmpty() || ImageChecksum(changed) == ImageChecksum(whole));
         ++tries) {
        WaitWithMessages(20);
        ASSERT_TRUE(capture.CaptureWindow(wnd));
        changed = capture.Current().Image();
    }
    ASSERT_NE(ImageChecksum(changed), ImageChecksum(whole));
    ASSERT_TRUE(capture.CaptureRegions(wnd, both));
    ASSERT_TRUE(capture.CaptureRegions(wnd, first));
    ASSERT_TRUE(capture.AddRegions(wnd, more));
    ExpectOnlyRegions(changed, capture.Current().Image(), both, "after a change");
}

TEST(WindowHelpers, CoordinatesTopLevelAndWaiting) {
    PictureWindow window("TallowinHelperTest", "helpers", 300, 200, Pattern(120, 100, 2));
    const HWND child = window.AddChild("TallowinHelperChild", 10, 10, 50, 50);
    const POINT p = WindowToScreen(window.Get(), 5, 7);
    EXPECT_EQ(p.x, 305);
    EXPECT_EQ(p.y, 207);
    EXPECT_EQ(GetTopLevelWindow(child), window.Get());
    EXPECT_EQ(GetTopLevelWindow(window.Get()), window.Get());
    EXPECT_EQ(GetTopLevelWindow(nullptr), nullptr);

    PostMessageA(window.Get(), WM_KEYDOWN, 'Q', 0);
    const DWORD start = GetTickCount();
    WaitWithMessages(60);
    EXPECT_GE(GetTickCount() - start, 60u);
    EXPECT_NE(window.Keys().find(std::to_string('Q')), std::string::npos);
}

TEST(MouseButton, PrimaryIsTheRightButtonWhenSwapped) {
    EXPECT_EQ(MouseButtonKey(false, false), VK_LBUTTON);
    EXPECT_EQ(MouseButtonKey(true, false), VK_RBUTTON);
    EXPECT_EQ(MouseButtonKey(false, true), VK_RBUTTON);
    EXPECT_EQ(MouseButtonKey(true, true), VK_LBUTTON);

    PictureWindow window("TallowinMouseTest", "mouse", 400, 300, Pattern(100, 100, 3));
    SetCursorPos(450, 350);
    EXPECT_FALSE(IsMouseButtonDown(false));
    PressMouse(MOUSEEVENTF_RIGHTDOWN);
    const bool wasSwapped = SwapMouseButton(TRUE) != FALSE;
    EXPECT_TRUE(IsMouseButtonDown(false));
    EXPECT_FALSE(IsMouseButtonDown(true));
    SwapMouseButton(FALSE);
    EXPECT_FALSE(IsMouseButtonDown(false));
    EXPECT_TRUE(IsMouseButtonDown(true));
    PressMouse(MOUSEEVENTF_RIGHTUP);
    EXPECT_FALSE(IsMouseButtonDown(true));
    SwapMouseButton(wasSwapped ? TRUE : FALSE);
}

TEST(TransBmp, WhiteLeavesTheDestinationAndNearWhiteIsDrawn) {
    WindowDc screen = WindowDc::Client(nullptr);
    UniqueDc dc(CreateCompatibleDC(screen.Get()));
    UniqueBitmap target(BitmapFromImage([] {
        ImageBuffer blue(40, 30);
        blue.FillRect({0, 0, 39, 29}, MakeRgb(0, 0, 200));
        return blue;
    }()));
    ImageBuffer sprite(10, 10);
    sprite.FillRect({0, 0, 9, 9}, MakeRgb(255, 255, 255));
    sprite.FillRect({2, 2, 5, 5}, MakeRgb(200, 0, 0));
    sprite.SetPixel(8, 8, MakeRgb(254, 255, 255));
    CTransBmp bmp;
    bmp.Attach(BitmapFromImage(sprite));
    EXPECT_EQ(bmp.GetSize().cx, 10);
    {
        SelectedObject selected(dc.Get(), target.Get());
        bmp.DrawTransparent(dc.Get(), 5, 5);
        CTransBmp empty;
        empty.DrawTransparent(dc.Get(), 20, 20);
        empty.StretchDrawTransparent(dc.Get(), 0, 0, 40, 30);
    }
    ImageBuffer result = ImageFromBitmap(target.Get());
    EXPECT_EQ(result.GetPixel(5, 5), MakeRgb(0, 0, 200));  // white: the blue stays
    EXPECT_EQ(result.GetPixel(8, 8), MakeRgb(200, 0, 0));  // the red square
    EXPECT_EQ(result.GetPixel(13, 13), MakeRgb(254, 255, 255));
    EXPECT_EQ(result.GetPixel(25, 25), MakeRgb(0, 0, 200));  // the empty picture drew nothing

    // Stretched: a 464 x 463 picture to 210 x 160 keeps the destination under white.
    ImageBuffer board(464, 463);
    board.FillRect({0, 0, 463, 462}, MakeRgb(255, 255, 255));
    board.FillRect({100, 100, 363, 362}, MakeRgb(0, 150, 0));
    bmp.Attach(BitmapFromImage(board));
    UniqueBitmap canvas(BitmapFromImage([] {
        ImageBuffer grey(220, 170);
        grey.FillRect({0, 0, 219, 169}, MakeRgb(90, 90, 90));
        return grey;
    }()));
    {
        SelectedObject selected(dc.Get(), canvas.Get());
        bmp.StretchDrawTransparent(dc.Get(), 5, 5, 210, 160);
    }
    result = ImageFromBitmap(canvas.Get());
    EXPECT_EQ(result.GetPixel(8, 8), MakeRgb(90, 90, 90));
    EXPECT_EQ(result.GetPixel(110, 85), MakeRgb(0, 150, 0));
    EXPECT_EQ(result.GetPixel(218, 168), MakeRgb(90, 90, 90));
}

}  // namespace
