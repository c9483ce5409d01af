// The capture of the game window from the screen.
#include "screen/window_capture_win.h"

#include <algorithm>
#include <cstring>

#include "image/image_buffer_win.h"

namespace {

// Copies the part of a screen rectangle that lies on the virtual screen into
// a DC, the rectangle's top-left at (x, y). Only that part: under Wine a
// source reaching past the screen's edge copies nothing at all, and what lies
// outside the screen is no picture of the window on Windows either.
void BlitFromScreen(HDC target, int x, int y, HDC screen, int left, int top, int width,
                    int height) {
    const int screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int cutLeft = std::max(left, screenLeft);
    const int cutTop = std::max(top, screenTop);
    const int cutRight = std::min(left + width, screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const int cutBottom = std::min(top + height, screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN));
    if (cutRight <= cutLeft || cutBottom <= cutTop) {
        return;
    }
    BitBlt(target, x + cutLeft - left, y + cutTop - top, cutRight - cutLeft, cutBottom - cutTop,
           screen, cutLeft, cutTop, SRCCOPY);
}

// Copies a rectangle of the screen DC into a new bitmap compatible with it.
HBITMAP CopyFromScreen(HDC source, int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    UniqueDc memory(CreateCompatibleDC(source));
    HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
    if (memory.Get() == nullptr || bitmap == nullptr) {
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
        return nullptr;
    }
    SelectedObject selected(memory.Get(), bitmap);
    // Outside the source nothing is copied: start from black.
    PatBlt(memory.Get(), 0, 0, width, height, BLACKNESS);
    BlitFromScreen(memory.Get(), 0, 0, source, left, top, width, height);
    return bitmap;
}

// The snapshot's size for the window's outer rectangle, taken as inclusive.
SIZE SnapshotSize(const RECT& rc) {
    return {rc.right - rc.left + 1, rc.bottom - rc.top + 1};
}

}  // namespace

bool WindowCapture::MakeRegionDib(SIZE size) {
    m_regionDib = RegionDib();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;  // bottom-up, as the image buffer stores rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_regionDib.bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (m_regionDib.bitmap.Get() == nullptr || bits == nullptr) {
        m_regionDib = RegionDib();
        return false;
    }
    m_regionDib.bits = static_cast<std::uint8_t*>(bits);
    m_regionDib.width = size.cx;
    m_regionDib.height = size.cy;
    return true;
}

std::uint8_t* WindowCapture::RegionDibRow(int y) {
    return m_regionDib.bits +
           static_cast<size_t>(m_regionDib.height - 1 - y) *
               static_cast<size_t>(ImageBuffer::BytesPerRowFor(m_regionDib.width));
}

// Blackens a rectangle (inside both) of the DIB, and of the image when given.
void WindowCapture::ClearPainted(const PixelRect& rc, ImageBuffer* image) {
    const size_t offset = static_cast<size_t>(rc.left) * 3;
    const size_t bytes = static_cast<size_t>(rc.right - rc.left + 1) * 3;
    for (int y = rc.top; y <= rc.bottom; ++y) {
        std::memset(RegionDibRow(y) + offset, 0, bytes);
        if (image != nullptr) {
            std::memset(image->Row(y) + offset, 0, bytes);
        }
    }
}

// Blits the rectangles, cut to the window, from the screen into the DIB,
// copies them into the image (the DIB's size, black wherever the DIB is) and
// makes the image the snapshot.
bool WindowCapture::BlitRegions(const RECT& window, const std::vector<PixelRect>& regions, ImageBuffer image) {
    WindowDc screen = WindowDc::Whole(GetDesktopWindow());
    UniqueDc memory(CreateCompatibleDC(screen.Get()));
    if (memory.Get() == nullptr) {
        return false;
    }
    std::vector<PixelRect> blitted;
    {
        SelectedObject selected(memory.Get(), m_regionDib.bitmap.Get());
        for (const PixelRect& rc : regions) {
            const PixelRect cut = {std::max(rc.left, 0), std::max(rc.top, 0),
                                   std::min(rc.right, m_regionDib.width - 1),
                                   std::min(rc.bottom, m_regionDib.height - 1)};
            if (cut.right < cut.left || cut.bottom < cut.top) {
                continue;
            }
            BlitFromScreen(memory.Get(), cut.left, cut.top, screen.Get(), window.left + cut.left,
                           window.top + cut.top, cut.right - cut.left + 1,
                           cut.bottom - cut.top + 1);
            blitted.push_back(cut);
        }
    }
    GdiFlush();
    for (const PixelRect& rc : blitted) {
        const size_t offset = static_cast<size_t>(rc.left) * 3;
        const size_t bytes = static_cast<size_t>(rc.right - rc.left + 1) * 3;
        for (int y = rc.top; y <= rc.bottom; ++y) {
            std::memcpy(image.Row(y) + offset, RegionDibRow(y) + offset, bytes);
        }
        m_regionDib.painted.push_back(rc);
    }
    m_hSnapshot.Reset();
    m_snapshot = Snapshot(std::move(image));
    return !m_snapshot.Image().IsEmpty();
}

bool WindowCapture::HasRegionSnapshot(SIZE size) const {
    const ImageBuffer& image = m_snapshot.Image();
    return m_hSnapshot.Get() == nullptr && m_regionDib.bits != nullptr &&
           image.GetWidth() == size.cx && image.GetHeight() == size.cy &&
           m_regionDib.width == size.cx && m_regionDib.height == size.cy;
}

bool WindowCapture::CaptureRegions(HWND wnd, const std::vector<PixelRect>& regions) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    const SIZE size = SnapshotSize(rc);
    // The last region snapshot's storage is reused; anything else (a whole
    // capture, another size, none) gives way to a new black image.
    ImageBuffer image;
    if (HasRegionSnapshot(size)) {
        image = m_snapshot.Release();
    }
    m_snapshot = Snapshot();
    if (size.cx != m_regionDib.width || size.cy != m_regionDib.height) {
        if (!MakeRegionDib(size)) {
            return false;
        }
    }
    const bool reused = !image.IsEmpty();
    if (!reused) {
        image = ImageBuffer(size.cx, size.cy);
    }
    for (const PixelRect& painted : m_regionDib.painted) {
        ClearPainted(painted, reused ? &image : nullptr);
    }
    m_regionDib.painted.clear();
    return BlitRegions(rc, regions, std::move(image));
}

bool WindowCapture::AddRegions(HWND wnd, const std::vector<PixelRect>& regions) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    if (!HasRegionSnapshot(SnapshotSize(rc))) {
        return false;
    }
    return BlitRegions(rc, regions, m_snapshot.Release());
}

bool WindowCapture::CaptureWindow(HWND wnd) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    m_hSnapshot.Reset();
    m_snapshot = Snapshot();
    WindowDc screen = WindowDc::Whole(GetDesktopWindow());
    // The rectangle is taken as inclusive, one pixel wider and higher than the window.
    const SIZE size = SnapshotSize(rc);
    m_hSnapshot.Reset(CopyFromScreen(screen.Get(), rc.left, rc.top, size.cx, size.cy));
    if (m_hSnapshot.Get() == nullptr) {
        return false;
    }
    m_snapshot = Snapshot(ImageFromBitmap(m_hSnapshot.Get()));
    return !m_snapshot.Image().IsEmpty();
}

std::vector<PixelRect> WindowCapture::Held() const {
    if (m_hSnapshot.Get() != nullptr) {
        return {};
    }
    return m_regionDib.painted;
}

ImageBuffer WindowCapture::CopyNow(HWND wnd, const PixelRect& rc) {
    RECT window = {};
    GetWindowRect(wnd, &window);
    WindowDc screen = WindowDc::Whole(GetDesktopWindow());
    UniqueBitmap bitmap(CopyFromScreen(screen.Get(), window.left + rc.left, window.top + rc.top,
                                       rc.Width(), rc.Height()));
    if (bitmap.Get() == nullptr) {
        return ImageBuffer();
    }
    return ImageFromBitmap(bitmap.Get());
}

void WindowCapture::Clear() {
    m_hSnapshot.Reset();
    m_snapshot = Snapshot();
    m_regionDib = RegionDib();
}

bool WindowCapture::CutRegion(const RECT& rc, HBITMAP& bitmap) const {
    if (m_snapshot.Image().IsEmpty()) {
        return false;
    }
    // Cut from the snapshot's pixels rather than blitted from its bitmap: the
    // parts outside the snapshot must come out black, which a blit leaves undefined.
    bitmap = BitmapFromImage(::CutRegion(m_snapshot.Image(), {rc.left, rc.top, rc.right, rc.bottom}));
    return bitmap != nullptr;
}

