// Window pictures from the screen, and .bmp files.
#include "companion/window_picture_win.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "companion/report_text.h"
#include "win/page_window.h"

namespace {

constexpr WORD kBmpSignature = 0x4D42;  // "BM"
constexpr WORD kBitsPerPixel = 24;
constexpr int kTitleChars = 256;
// WriteFile takes at most a DWORD at a time; well below that.
constexpr size_t kMaxWriteChunk = 0x40000000;

std::string DescribeWindow(HWND wnd) {
    char handle[32];
    std::snprintf(handle, sizeof handle, "0x%08llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(wnd)));
    if (!IsWindow(wnd)) {
        return std::string(handle) + " (no longer exists)";
    }
    char title[kTitleChars] = "";
    char cls[kTitleChars] = "";
    GetWindowTextA(wnd, title, kTitleChars);
    GetClassNameA(wnd, cls, kTitleChars);
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    char where[96];
    std::snprintf(where, sizeof where, "at %ld,%ld - %ld,%ld", static_cast<long>(rc.left),
                  static_cast<long>(rc.top), static_cast<long>(rc.right),
                  static_cast<long>(rc.bottom));
    return std::string(handle) + " \"" + title + "\" (class " + cls + ") " + where;
}

// Everything of the width x height picture outside keep (empty: all of it).
void BlackOutside(HDC dc, int width, int height, const RECT& keep) {
    if (IsRectEmpty(&keep)) {
        PatBlt(dc, 0, 0, width, height, BLACKNESS);
        return;
    }
    PatBlt(dc, 0, 0, width, keep.top, BLACKNESS);
    PatBlt(dc, 0, keep.bottom, width, height - keep.bottom, BLACKNESS);
    PatBlt(dc, 0, keep.top, keep.left, keep.bottom - keep.top, BLACKNESS);
    PatBlt(dc, keep.right, keep.top, width - keep.right, keep.bottom - keep.top, BLACKNESS);
}

}  // namespace

WindowPicture CaptureWindowPicture(HWND page) {
    WindowPicture picture;
    if (page == nullptr) {
        picture.strWindow = kNoGameFound;
        return picture;
    }
    const HWND wnd = TopLevelOf(page);
    picture.strWindow = DescribeWindow(wnd);
    if (!IsWindow(wnd)) {
        return picture;
    }
    if (IsIconic(wnd)) {
        picture.strWindow += ", minimised: no picture";
        return picture;
    }
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0) {
        picture.strWindow += ", no size: no picture";
        return picture;
    }
    WindowDc screen = WindowDc::Whole(GetDesktopWindow());
    UniqueDc memory(CreateCompatibleDC(screen.Get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
    if (memory.Get() == nullptr || bitmap.Get() == nullptr) {
        picture.strWindow += ", the picture could not be taken";
        return picture;
    }
    {
        SelectedObject selected(memory.Get(), bitmap.Get());
        BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), rc.left, rc.top,
               SRCCOPY | CAPTUREBLT);
        // Only the page: the title, the tabs and the address bar tell what
        // else the user has open.
        RECT keep = PageRectOnScreen(page);
        OffsetRect(&keep, -rc.left, -rc.top);
        BlackOutside(memory.Get(), width, height, keep);
    }
    picture.bitmap = std::move(bitmap);
    return picture;
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const auto* bytes = static_cast<const char*>(data);
    bool ok = true;
    while (ok && size > 0) {
        const DWORD chunk = static_cast<DWORD>(size > kMaxWriteChunk ? kMaxWriteChunk : size);
        DWORD written = 0;
        ok = WriteFile(file, bytes, chunk, &written, nullptr) != FALSE && written == chunk;
        bytes += chunk;
        size -= chunk;
    }
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok) {
        DeleteFileA(path.c_str());
        SetLastError(error);
    }
    return ok;
}

bool WriteBitmapFile(const std::string& path, HBITMAP bitmap) {
    BITMAP info = {};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 ||
        info.bmHeight <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = info.bmWidth;
    bi.bmiHeader.biHeight = info.bmHeight;  // positive: rows stored bottom-up
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = kBitsPerPixel;
    bi.bmiHeader.biCompression = BI_RGB;
    const size_t stride = (static_cast<size_t>(info.bmWidth) * 3 + 3) / 4 * 4;
    const size_t imageBytes = stride * static_cast<size_t>(info.bmHeight);
    bi.bmiHeader.biSizeImage = static_cast<DWORD>(imageBytes);

    BITMAPFILEHEADER header = {};
    header.bfType = kBmpSignature;
    header.bfOffBits = sizeof header + sizeof bi.bmiHeader;
    header.bfSize = static_cast<DWORD>(header.bfOffBits + imageBytes);

    std::vector<unsigned char> file(header.bfOffBits + imageBytes);
    std::memcpy(file.data(), &header, sizeof header);
    std::memcpy(file.data() + sizeof header, &bi.bmiHeader, sizeof bi.bmiHeader);
    WindowDc screen = WindowDc::Client(nullptr);
    const int rows = GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(info.bmHeight),
                               file.data() + header.bfOffBits, &bi, DIB_RGB_COLORS);
    if (rows != info.bmHeight) {
        SetLastError(ERROR_INVALID_DATA);
        return false;
    }
    return WriteWholeFile(path, file.data(), file.size());
}
