// Image buffers to and from bitmap handles, through device-independent bits.
#include "image/image_buffer_win.h"

#include "win/gdi.h"

namespace {

BITMAPINFO Info24(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // positive: bottom-up, as the buffer stores rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

ImageBuffer ImageFromBitmap(HBITMAP bitmap) {
    BITMAP bm = {};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof bm, &bm) == 0) {
        return ImageBuffer();
    }
    ImageBuffer image(bm.bmWidth, bm.bmHeight);
    if (image.IsEmpty()) {
        return image;
    }
    BITMAPINFO info = Info24(bm.bmWidth, bm.bmHeight);
    WindowDc screen = WindowDc::Client(nullptr);
    if (GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(bm.bmHeight), image.GetBits(), &info,
                  DIB_RGB_COLORS) != bm.bmHeight) {
        return ImageBuffer();
    }
    image.SetPaletteImage(bm.bmBitsPixel <= 8);
    return image;
}

HBITMAP BitmapFromImage(const ImageBuffer& image) {
    if (image.IsEmpty()) {
        return nullptr;
    }
    WindowDc screen = WindowDc::Client(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), image.GetWidth(), image.GetHeight());
    BITMAPINFO info = Info24(image.GetWidth(), image.GetHeight());
    SetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(image.GetHeight()), image.GetBits(), &info,
              DIB_RGB_COLORS);
    return bitmap;
}
