// Pixel drawing and BMP files for the simulator and artgen.
#include "sim/image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>

namespace ksim {

namespace {

int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Supersampled coverage of a shape given by an inside test, over its bounding box.
constexpr int kSamples = 4;

template <typename Inside, typename Emit>
void Rasterise(double x0, double y0, double x1, double y1, int limitW, int limitH, Inside inside,
               Emit emit) {
    int left = std::max(0, static_cast<int>(std::floor(x0)));
    int top = std::max(0, static_cast<int>(std::floor(y0)));
    int right = std::min(limitW - 1, static_cast<int>(std::ceil(x1)));
    int bottom = std::min(limitH - 1, static_cast<int>(std::ceil(y1)));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    double px = x + (sx + 0.5) / kSamples;
                    double py = y + (sy + 0.5) / kSamples;
                    if (inside(px, py)) {
                        ++hits;
                    }
                }
            }
            if (hits > 0) {
                emit(x, y, hits * 255 / (kSamples * kSamples));
            }
        }
    }
}

bool InPolygon(const std::vector<PointF>& pts, double x, double y) {
    bool in = false;
    size_t n = pts.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const PointF& a = pts[i];
        const PointF& b = pts[j];
        if ((a.y > y) != (b.y > y)) {
            double cross = (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x;
            if (x < cross) {
                in = !in;
            }
        }
    }
    return in;
}

void Bounds(const std::vector<PointF>& pts, double& x0, double& y0, double& x1, double& y1) {
    x0 = y0 = 1e9;
    x1 = y1 = -1e9;
    for (const PointF& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
}

bool InRoundRect(double l, double t, double r, double b, double rad, double x, double y) {
    if (x < l || x > r || y < t || y > b) {
        return false;
    }
    double cx = std::clamp(x, l + rad, r - rad);
    double cy = std::clamp(y, t + rad, b - rad);
    double dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= rad * rad;
}

void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
uint32_t Get16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
uint32_t Get32(const uint8_t* p) {
    return Get16(p) | (Get16(p + 2) << 16);
}

}  // namespace

Image::Image(int w, int h, Rgb fill)
    : width(w), height(h), pixels(static_cast<size_t>(std::max(0, w)) * std::max(0, h), fill) {}

Mask::Mask(int w, int h, uint8_t fill)
    : width(w), height(h), values(static_cast<size_t>(std::max(0, w)) * std::max(0, h), fill) {}

Rgb Mix(Rgb a, Rgb b, int alpha) {
    auto mix = [alpha](int x, int y) { return (x * (255 - alpha) + y * alpha + 127) / 255; };
    return MakeRgb(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
}

Rgb Shade(Rgb c, int delta) {
    return MakeRgb(Clamp255(c.r + delta), Clamp255(c.g + delta), Clamp255(c.b + delta));
}

void BlendPixel(Image& img, int x, int y, Rgb c, int coverage) {
    if (!img.Contains(x, y) || coverage <= 0) {
        return;
    }
    img.At(x, y) = coverage >= 255 ? c : Mix(img.At(x, y), c, coverage);
}

void FillRect(Image& img, int left, int top, int right, int bottom, Rgb c) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, img.width);
    bottom = std::min(bottom, img.height);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            img.At(x, y) = c;
        }
    }
}

void FillVerticalGradient(Image& img, int left, int top, int right, int bottom, Rgb from, Rgb to) {
    int h = std::max(1, bottom - top - 1);
    for (int y = top; y < bottom; ++y) {
        Rgb c = Mix(from, to, (y - top) * 255 / h);
        FillRect(img, left, y, right, y + 1, c);
    }
}

void FillPolygon(Image& img, const std::vector<PointF>& pts, Rgb c, int alpha) {
    double x0, y0, x1, y1;
    Bounds(pts, x0, y0, x1, y1);
    Rasterise(
        x0, y0, x1, y1, img.width, img.height,
        [&](double x, double y) { return InPolygon(pts, x, y); },
        [&](int x, int y, int cov) { BlendPixel(img, x, y, c, cov * alpha / 255); });
}

void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c, int alpha) {
    Rasterise(
        cx - rx, cy - ry, cx + rx, cy + ry, img.width, img.height,
        [&](double x, double y) {
            double dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
        },
        [&](int x, int y, int cov) { BlendPixel(img, x, y, c, cov * alpha / 255); });
}

void FillRoundRect(Image& img, double left, double top, double right, double bottom, double radius,
                   Rgb c, int alpha) {
    Rasterise(
        left, top, right, bottom, img.width, img.height,
        [&](double x, double y) { return InRoundRect(left, top, right, bottom, radius, x, y); },
        [&](int x, int y, int cov) { BlendPixel(img, x, y, c, cov * alpha / 255); });
}

void MaskPolygon(Mask& m, const std::vector<PointF>& pts) {
    double x0, y0, x1, y1;
    Bounds(pts, x0, y0, x1, y1);
    Rasterise(
        x0, y0, x1, y1, m.width, m.height, [&](double x, double y) { return InPolygon(pts, x, y); },
        [&](int x, int y, int cov) { m.At(x, y) = std::max<int>(m.At(x, y), cov); });
}

void MaskEllipse(Mask& m, double cx, double cy, double rx, double ry) {
    Rasterise(
        cx - rx, cy - ry, cx + rx, cy + ry, m.width, m.height,
        [&](double x, double y) {
            double dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
        },
        [&](int x, int y, int cov) { m.At(x, y) = std::max<int>(m.At(x, y), cov); });
}

void MaskRoundRect(Mask& m, double left, double top, double right, double bottom, double radius) {
    Rasterise(
        left, top, right, bottom, m.width, m.height,
        [&](double x, double y) { return InRoundRect(left, top, right, bottom, radius, x, y); },
        [&](int x, int y, int cov) { m.At(x, y) = std::max<int>(m.At(x, y), cov); });
}

void DrawLine(Image& img, PointF a, PointF b, double width, Rgb c, int alpha) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) {
        return;
    }
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    FillPolygon(
        img,
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c,
        alpha);
}

void Blit(Image& dst, int x, int y, const Image& src, const Mask* mask, int alpha) {
    for (int sy = 0; sy < src.height; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst.height) {
            continue;
        }
        for (int sx = 0; sx < src.width; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst.width) {
                continue;
            }
            int cov = mask ? mask->At(sx, sy) : 255;
            cov = cov * alpha / 255;
            if (cov >= 255) {
                dst.At(dx, dy) = src.At(sx, sy);
            } else if (cov > 0) {
                dst.At(dx, dy) = Mix(dst.At(dx, dy), src.At(sx, sy), cov);
            }
        }
    }
}

void BlitPart(Image& dst, int x, int y, const Image& src, int sx, int sy, int w, int h) {
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (src.Contains(sx + i, sy + j)) {
                dst.Set(x + i, y + j, src.At(sx + i, sy + j));
            }
        }
    }
}

Image Crop(const Image& src, int x, int y, int w, int h) {
    Image out(w, h);
    BlitPart(out, 0, 0, src, x, y, w, h);
    return out;
}

std::vector<uint8_t> EncodeBmp(const Image& img) {
    const uint32_t stride = (static_cast<uint32_t>(img.width) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * img.height;
    std::vector<uint8_t> v;
    v.reserve(54 + dataSize);
    v.push_back('B');
    v.push_back('M');
    Put32(v, 54 + dataSize);
    Put32(v, 0);
    Put32(v, 54);
    Put32(v, 40);
    Put32(v, img.width);
    Put32(v, img.height);
    Put16(v, 1);
    Put16(v, 24);
    Put32(v, 0);  // BI_RGB
    Put32(v, dataSize);
    Put32(v, 2835);  // 72 dpi, as most tools write
    Put32(v, 2835);
    Put32(v, 0);
    Put32(v, 0);
    for (int y = img.height - 1; y >= 0; --y) {
        for (int x = 0; x < img.width; ++x) {
            const Rgb& c = img.At(x, y);
            v.push_back(c.b);
            v.push_back(c.g);
            v.push_back(c.r);
        }
        for (uint32_t pad = img.width * 3; pad < stride; ++pad) {
            v.push_back(0);
        }
    }
    return v;
}

bool DecodeBmp(const uint8_t* data, size_t size, Image& out) {
    if (size < 54 || data[0] != 'B' || data[1] != 'M') {
        return false;
    }
    uint32_t offset = Get32(data + 10);
    uint32_t headerSize = Get32(data + 14);
    if (headerSize < 40) {
        return false;
    }
    int32_t w = static_cast<int32_t>(Get32(data + 18));
    int32_t h = static_cast<int32_t>(Get32(data + 22));
    if (Get16(data + 28) != 24 || Get32(data + 30) != 0 || w <= 0 || h == 0 || w > 16384 ||
        h > 16384 || h < -16384) {
        return false;
    }
    bool topDown = h < 0;
    int height = topDown ? -h : h;
    uint64_t stride = (static_cast<uint64_t>(w) * 3 + 3) & ~3ull;
    if (offset > size || stride * height > size - offset) {
        return false;
    }
    out = Image(w, height);
    for (int row = 0; row < height; ++row) {
        const uint8_t* p = data + offset + stride * row;
        int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < w; ++x) {
            out.At(x, y) = MakeRgb(p[3 * x + 2], p[3 * x + 1], p[3 * x]);
        }
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool ReadBmpFile(const std::string& path, Image& out) {
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path, bytes) && DecodeBmp(bytes.data(), bytes.size(), out);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream outFile(path, std::ios::binary | std::ios::trunc);
    if (!outFile) {
        return false;
    }
    outFile.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(outFile);
}

Image MaskToImage(const Mask& m) {
    Image img(m.width, m.height);
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            uint8_t v = m.At(x, y);
            img.At(x, y) = MakeRgb(v, v, v);
        }
    }
    return img;
}

Mask ImageToMask(const Image& img) {
    Mask m(img.width, img.height);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            m.At(x, y) = img.At(x, y).r;
        }
    }
    return m;
}

}  // namespace ksim
