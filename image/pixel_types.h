// Small geometry and colour types of the screen reader, free of Win32 types so
// that the pixel work runs and is tested natively. They mean what POINT, RECT
// and COLORREF mean; the Win32 glue converts them one to one.
#pragma once

#include <cstdint>

struct PixelPoint {
    int x = 0;
    int y = 0;
};

inline bool operator==(const PixelPoint& a, const PixelPoint& b) {
    return a.x == b.x && a.y == b.y;
}

// Inclusive on all four sides: right - left + 1 columns, bottom - top + 1 rows.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

inline bool operator==(const PixelRect& a, const PixelRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// 0x00BBGGRR: red in the low byte.
using ColorRef = std::uint32_t;

constexpr ColorRef MakeRgb(int r, int g, int b) {
    return static_cast<ColorRef>(r & 0xFF) | (static_cast<ColorRef>(g & 0xFF) << 8) |
           (static_cast<ColorRef>(b & 0xFF) << 16);
}
constexpr int RedOf(ColorRef c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(ColorRef c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(ColorRef c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
// Each channel within tolerance of the other's, inclusive.
constexpr bool ColoursNear(ColorRef a, ColorRef b, int tolerance) {
    const int dr = RedOf(a) - RedOf(b);
    const int dg = GreenOf(a) - GreenOf(b);
    const int db = BlueOf(a) - BlueOf(b);
    return dr <= tolerance && -dr <= tolerance && dg <= tolerance && -dg <= tolerance &&
           db <= tolerance && -db <= tolerance;
}

// Centre of an inclusive rectangle, rounding towards its right and bottom.
PixelPoint RectCenter(int left, int top, int right, int bottom);
inline PixelPoint RectCenter(const PixelRect& rc) {
    return RectCenter(rc.left, rc.top, rc.right, rc.bottom);
}
float PointDistance(int x1, int y1, int x2, int y2);
bool SamePoint(int x1, int y1, int x2, int y2);
