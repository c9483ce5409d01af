// The pixel primitives on the game window and the shared window helpers.
#include "screen/pixels_win.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "screen/image_buffer_win.h"
#include "win/gdi.h"

namespace {

UniqueBitmap s_hSnapshot;
Snapshot s_snapshot;

// The bits of a region capture, kept between reads: the DIB the screen is
// blitted into and, in the snapshot, an image of the same size. Both are
// black outside the rectangles painted since the last region capture began,
// so the next one clears just those instead of the whole window: a locked
// read then costs by the size of its rectangles, not of the window.
struct RegionDib {
    UniqueBitmap bitmap;
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::vector<PixelRect> painted;
};
RegionDib s_regionDib;
int s_nTolerance = 0;

PixelRect ToRect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}

// The region of a desktop rectangle, or the snapshot for any other window
// (with the rectangle as it stands).
bool PixelsFor(HWND wnd, int& left, int& top, int& right, int& bottom, ImageBuffer& desktop,
               const ImageBuffer*& source) {
    if (wnd != GetDesktopWindow()) {
        source = &s_snapshot.Image();
        return true;
    }
    HBITMAP region = nullptr;
    if (!CaptureRegion(wnd, left, top, right, bottom, region)) {
        return false;
    }
    UniqueBitmap owned(region);
    desktop = ImageFromBitmap(region);
    right -= left;
    bottom -= top;
    left = 0;
    top = 0;
    source = &desktop;
    return true;
}

class ResourceTemplateSource : public TemplateSource {
public:
    const SearchTemplate& Get(unsigned id) override {
        auto it = m_cache.find(id);
        if (it == m_cache.end()) {
            UniqueBitmap bitmap(LoadBitmapResource(id));
            it = m_cache.emplace(id, SearchTemplate(ImageFromBitmap(bitmap.Get()))).first;
        }
        return it->second;
    }

private:
    std::map<unsigned, SearchTemplate> m_cache;
};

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

bool MakeRegionDib(SIZE size) {
    s_regionDib = RegionDib();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;  // bottom-up, as the image buffer stores rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    s_regionDib.bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (s_regionDib.bitmap.Get() == nullptr || bits == nullptr) {
        s_regionDib = RegionDib();
        return false;
    }
    s_regionDib.bits = static_cast<std::uint8_t*>(bits);
    s_regionDib.width = size.cx;
    s_regionDib.height = size.cy;
    return true;
}

std::uint8_t* RegionDibRow(int y) {
    return s_regionDib.bits +
           static_cast<size_t>(s_regionDib.height - 1 - y) *
               static_cast<size_t>(ImageBuffer::BytesPerRowFor(s_regionDib.width));
}

// Blackens a rectangle (inside both) of the DIB, and of the image when given.
void ClearPainted(const PixelRect& rc, ImageBuffer* image) {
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
bool BlitRegions(const RECT& window, const std::vector<PixelRect>& regions, ImageBuffer image) {
    WindowDc screen = WindowDc::Whole(GetDesktopWindow());
    UniqueDc memory(CreateCompatibleDC(screen.Get()));
    if (memory.Get() == nullptr) {
        return false;
    }
    std::vector<PixelRect> blitted;
    {
        SelectedObject selected(memory.Get(), s_regionDib.bitmap.Get());
        for (const PixelRect& rc : regions) {
            const PixelRect cut = {std::max(rc.left, 0), std::max(rc.top, 0),
                                   std::min(rc.right, s_regionDib.width - 1),
                                   std::min(rc.bottom, s_regionDib.height - 1)};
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
        s_regionDib.painted.push_back(rc);
    }
    s_hSnapshot.Reset();
    s_snapshot = Snapshot(std::move(image));
    return !s_snapshot.Image().IsEmpty();
}

bool HasRegionSnapshot(SIZE size) {
    const ImageBuffer& image = s_snapshot.Image();
    return s_hSnapshot.Get() == nullptr && s_regionDib.bits != nullptr &&
           image.GetWidth() == size.cx && image.GetHeight() == size.cy &&
           s_regionDib.width == size.cx && s_regionDib.height == size.cy;
}

}  // namespace

bool CaptureWindowRegions(HWND wnd, const std::vector<PixelRect>& regions) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    const SIZE size = SnapshotSize(rc);
    // The last region snapshot's storage is reused; anything else (a whole
    // capture, another size, none) gives way to a new black image.
    ImageBuffer image;
    if (HasRegionSnapshot(size)) {
        image = s_snapshot.Release();
    }
    s_snapshot = Snapshot();
    if (size.cx != s_regionDib.width || size.cy != s_regionDib.height) {
        if (!MakeRegionDib(size)) {
            return false;
        }
    }
    const bool reused = !image.IsEmpty();
    if (!reused) {
        image = ImageBuffer(size.cx, size.cy);
    }
    for (const PixelRect& painted : s_regionDib.painted) {
        ClearPainted(painted, reused ? &image : nullptr);
    }
    s_regionDib.painted.clear();
    return BlitRegions(rc, regions, std::move(image));
}

bool AddWindowRegions(HWND wnd, const std::vector<PixelRect>& regions) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    if (!HasRegionSnapshot(SnapshotSize(rc))) {
        return false;
    }
    return BlitRegions(rc, regions, s_snapshot.Release());
}

bool CaptureWindowSnapshot(HWND wnd) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    s_hSnapshot.Reset();
    s_snapshot = Snapshot();
    WindowDc screen = WindowDc::Whole(GetDesktopWindow());
    // The rectangle is taken as inclusive, one pixel wider and higher than the window.
    const SIZE size = SnapshotSize(rc);
    s_hSnapshot.Reset(CopyFromScreen(screen.Get(), rc.left, rc.top, size.cx, size.cy));
    if (s_hSnapshot.Get() == nullptr) {
        return false;
    }
    s_snapshot = Snapshot(ImageFromBitmap(s_hSnapshot.Get()));
    return !s_snapshot.Image().IsEmpty();
}

const Snapshot& CurrentSnapshot() {
    return s_snapshot;
}

void DeleteSnapshot() {
    s_hSnapshot.Reset();
    s_snapshot = Snapshot();
    s_regionDib = RegionDib();
}

bool CaptureRegion(HWND wnd, int left, int top, int right, int bottom, HBITMAP& bitmap) {
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    if (wnd == GetDesktopWindow()) {
        WindowDc screen = WindowDc::Whole(GetDesktopWindow());
        bitmap = CopyFromScreen(screen.Get(), left, top, width, height);
        return bitmap != nullptr;
    }
    if (s_snapshot.Image().IsEmpty()) {
        return false;
    }
    // Cut from the snapshot's pixels rather than blitted from its bitmap: the
    // parts outside the snapshot must come out black, which a blit leaves undefined.
    bitmap = BitmapFromImage(CutRegion(s_snapshot.Image(), ToRect(left, top, right, bottom)));
    return bitmap != nullptr;
}

int CountColor(HWND wnd, COLORREF colour, int left, int top, int right, int bottom, int tolerance) {
    ImageBuffer desktop;
    const ImageBuffer* source = nullptr;
    if (!PixelsFor(wnd, left, top, right, bottom, desktop, source)) {
        return 0;
    }
    return CountColor(*source, colour, ToRect(left, top, right, bottom), tolerance);
}

DWORD RegionChecksum(HWND wnd, int left, int top, int right, int bottom) {
    ImageBuffer desktop;
    const ImageBuffer* source = nullptr;
    if (!PixelsFor(wnd, left, top, right, bottom, desktop, source)) {
        return kEmptyChecksum;
    }
    return RegionChecksum(*source, ToRect(left, top, right, bottom));
}

namespace {

bool Find(HWND wnd, UINT id, POINT& found, int left, int top, int right, int bottom, bool exact,
          int percent) {
    const SearchTemplate& tmpl = ResourceTemplates().Get(id);
    if (tmpl.IsEmpty()) {
        return false;
    }
    ImageBuffer desktop;
    const ImageBuffer* source = nullptr;
    const int originLeft = left;
    const int originTop = top;
    if (!PixelsFor(wnd, left, top, right, bottom, desktop, source)) {
        return false;
    }
    PixelPoint at;
    const PixelRect rc = ToRect(left, top, right, bottom);
    const bool hit = exact ? FindBitmap(*source, tmpl, rc, s_nTolerance, at)
                           : FindBitmapFuzzy(*source, tmpl, rc, s_nTolerance, percent, at);
    if (hit) {
        found.x = at.x + (originLeft - left);
        found.y = at.y + (originTop - top);
    }
    return hit;
}

}  // namespace

bool FindBitmap(HWND wnd, UINT id, POINT& found, int left, int top, int right, int bottom) {
    return Find(wnd, id, found, left, top, right, bottom, true, 0);
}

bool FindBitmapFuzzy(HWND wnd, UINT id, POINT& found, int left, int top, int right, int bottom,
                     int percent) {
    return Find(wnd, id, found, left, top, right, bottom, false, percent);
}

void SetSearchTolerance(int tolerance) {
    s_nTolerance = tolerance;
}
int GetSearchTolerance() {
    return s_nTolerance;
}

HBITMAP LoadBitmapResource(UINT id) {
    return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

TemplateSource& ResourceTemplates() {
    static ResourceTemplateSource s_templates;
    return s_templates;
}

POINT WindowToScreen(HWND wnd, int x, int y) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    return {x + rc.left, y + rc.top};
}

HWND GetTopLevelWindow(HWND wnd) {
    if (wnd == nullptr) {
        return nullptr;
    }
    const HWND desktop = GetDesktopWindow();
    for (HWND parent = GetParent(wnd); parent != nullptr && parent != desktop;
         parent = GetParent(wnd)) {
        wnd = parent;
    }
    return wnd;
}

bool IsPointInWindow(HWND wnd, int x, int y) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    return x >= 0 && x <= rc.right - rc.left && y >= 0 && y <= rc.bottom - rc.top;
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void WaitWithMessages(UINT ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        PumpMessages();
        Sleep(1);
    }
}

int MouseButtonKey(bool right, bool swapped) {
    // The primary button is the left one unless the buttons are swapped.
    return (right != swapped) ? VK_RBUTTON : VK_LBUTTON;
}

bool IsMouseButtonDown(bool right) {
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    return (GetAsyncKeyState(MouseButtonKey(right, swapped)) & 0x8000) != 0;
}
