// The simulator's own picture type: 24-bit RGB pixels, top row first, with the
// drawing the game and artgen need (fills, anti-aliased shapes, blending) and
// reading and writing uncompressed 24-bit BMP files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ksim {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb MakeRgb(int r, int g, int b) {
    return Rgb{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row-major, top row first

    Image() = default;
    Image(int w, int h, Rgb fill = {});
    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgb& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgb& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void Set(int x, int y, Rgb c) {
        if (Contains(x, y)) {
            At(x, y) = c;
        }
    }
};

// Grey coverage 0..255 per pixel, same layout as Image; a sprite's transparency.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;

    Mask() = default;
    Mask(int w, int h, uint8_t fill = 0);
    uint8_t& At(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
    uint8_t At(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

// A fixed hash of a position: the grain of textured surfaces, the same on every run.
inline uint32_t PixelHash(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
                 salt * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

Rgb Mix(Rgb a, Rgb b, int alpha);  // alpha 0 gives a, 255 gives b
Rgb Shade(Rgb c, int delta);       // adds delta to each channel, clamped

// Blends colour c over pixel (x, y) with coverage 0..255; outside the image it is ignored.
void BlendPixel(Image& img, int x, int y, Rgb c, int coverage);
void FillRect(Image& img, int left, int top, int right, int bottom,
              Rgb c);  // right, bottom exclusive
void FillVerticalGradient(Image& img, int left, int top, int right, int bottom, Rgb from, Rgb to);

struct PointF {
    double x, y;
};
// Anti-aliased (4 x 4 samples per pixel), non-zero winding not needed: simple polygons only.
void FillPolygon(Image& img, const std::vector<PointF>& pts, Rgb c, int alpha = 255);
void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c, int alpha = 255);
void FillRoundRect(Image& img, double left, double top, double right, double bottom, double radius,
                   Rgb c, int alpha = 255);
// Coverage of the same shapes into a mask (max with what is there).
void MaskPolygon(Mask& m, const std::vector<PointF>& pts);
void MaskEllipse(Mask& m, double cx, double cy, double rx, double ry);
void MaskRoundRect(Mask& m, double left, double top, double right, double bottom, double radius);
// Thick anti-aliased line segment.
void DrawLine(Image& img, PointF a, PointF b, double width, Rgb c, int alpha = 255);

// Copies src to (x, y); with a mask, blends by its coverage. Clipped to dst.
void Blit(Image& dst, int x, int y, const Image& src, const Mask* mask = nullptr, int alpha = 255);
// Blits a rectangle of src (sx, sy, w, h) to (x, y) without mask.
void BlitPart(Image& dst, int x, int y, const Image& src, int sx, int sy, int w, int h);
// The rectangle (x, y, w, h) of src; pixels outside src come out black.
Image Crop(const Image& src, int x, int y, int w, int h);

// Uncompressed 24-bit BI_RGB, bottom-up, rows padded to 4 bytes.
std::vector<uint8_t> EncodeBmp(const Image& img);
// Accepts 24-bit uncompressed bottom-up or top-down files; false on anything else.
bool DecodeBmp(const uint8_t* data, size_t size, Image& out);
bool ReadBmpFile(const std::string& path, Image& out);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

// A mask kept as a grey BMP (red channel holds the coverage).
Image MaskToImage(const Mask& m);
Mask ImageToMask(const Image& img);

}  // namespace ksim
