// The capture of the game window from the screen: one snapshot per search
// (the whole window, or under the lock only the regions the reader names),
// which every test of that search reads. The game screen owns one; the
// bitmaps it reuses between reads are its own. User-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "screen/screen_reader.h"
#include "win/gdi.h"

class WindowCapture {
public:
    WindowCapture() = default;
    WindowCapture(const WindowCapture&) = delete;
    WindowCapture& operator=(const WindowCapture&) = delete;

    // Copies the window's outer rectangle from the screen, with whatever
    // covers it, and makes it the snapshot. False when the copy failed.
    bool CaptureWindow(HWND wnd);
    // Copies only these window rectangles from the screen into a snapshot of
    // the window's size, black elsewhere: a read under the lock needs no
    // more, and a copy from the screen costs by the pixel. False when the
    // copy failed.
    bool CaptureRegions(HWND wnd, const std::vector<PixelRect>& regions);
    // Copies more rectangles into the snapshot the last CaptureRegions made;
    // false when there is none of the window's present size.
    bool AddRegions(HWND wnd, const std::vector<PixelRect>& regions);
    // The snapshot as the portable reader sees it (empty before the first capture).
    const Snapshot& Current() const { return m_snapshot; }
    void Clear();

    // Where the snapshot holds the window's pixels: empty for a whole
    // capture, the rectangles copied for a region capture.
    std::vector<PixelRect> Held() const;
    // A fresh copy of a window rectangle (inclusive) from the screen, apart
    // from the snapshot; empty when the copy failed.
    static ImageBuffer CopyNow(HWND wnd, const PixelRect& rc);

    // A window rectangle (right and bottom inclusive) cut from the snapshot,
    // black outside it; the caller deletes the bitmap.
    bool CutRegion(const RECT& rc, HBITMAP& bitmap) const;

private:
    // The bits of a region capture, kept between reads: the DIB the screen
    // is blitted into and, in the snapshot, an image of the same size. Both
    // are black outside the rectangles painted since the last region capture
    // began, so the next one clears just those instead of the whole window:
    // a locked read then costs by the size of its rectangles, not of the window.
    struct RegionDib {
        UniqueBitmap bitmap;
        std::uint8_t* bits = nullptr;
        int width = 0;
        int height = 0;
        std::vector<PixelRect> painted;
    };

    bool MakeRegionDib(SIZE size);
    std::uint8_t* RegionDibRow(int y);
    void ClearPainted(const PixelRect& rc, ImageBuffer* image);
    bool BlitRegions(const RECT& window, const std::vector<PixelRect>& regions, ImageBuffer image);
    bool HasRegionSnapshot(SIZE size) const;

    UniqueBitmap m_hSnapshot;
    Snapshot m_snapshot;
    RegionDib m_regionDib;
};
