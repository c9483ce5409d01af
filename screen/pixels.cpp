// Pixel primitives: cutting, counting, checksums and template search.
#include "screen/pixels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "screen/pixel_kernels.h"

PixelPoint RectCenter(int left, int top, int right, int bottom) {
    return {left + (right - left + 1) / 2, top + (bottom - top + 1) / 2};
}

float PointDistance(int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

bool SamePoint(int x1, int y1, int x2, int y2) { return x1 == x2 && y1 == y2; }

namespace {

// The part of rc that lies on the snapshot; empty (right < left) when none.
PixelRect ClipToImage(const ImageBuffer& image, const PixelRect& rc) {
    PixelRect clip;
    clip.left = std::max(rc.left, 0);
    clip.top = std::max(rc.top, 0);
    clip.right = std::min(rc.right, image.GetWidth() - 1);
    clip.bottom = std::min(rc.bottom, image.GetHeight() - 1);
    return clip;
}

bool HasArea(const PixelRect& rc) { return rc.right >= rc.left && rc.bottom >= rc.top; }

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        }
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

inline std::uint32_t FeedByte(std::uint32_t c, std::uint8_t b) {
    return ~((c >> 8) ^ kCrcTable[(c ^ b) & 0xFF]);
}

std::uint32_t FeedZeros(std::uint32_t c, long long count) {
    for (long long i = 0; i < count; ++i) {
        c = FeedByte(c, 0);
    }
    return c;
}

}  // namespace

ImageBuffer CutRegion(const ImageBuffer& snapshot, const PixelRect& rc) {
    ImageBuffer region(rc.Width(), rc.Height());
    if (region.IsEmpty()) {
        return region;
    }
    const PixelRect clip = ClipToImage(snapshot, rc);
    if (!HasArea(clip)) {
        return region;
    }
    const size_t rowBytes = static_cast<size_t>(clip.right - clip.left + 1) * 3;
    for (int y = clip.top; y <= clip.bottom; ++y) {
        std::copy_n(snapshot.Row(y) + 3 * clip.left, rowBytes,
                    region.Row(y - rc.top) + 3 * (clip.left - rc.left));
    }
    return region;
}

int CountColor(const ImageBuffer& snapshot, ColorRef colour, const PixelRect& rc, int tolerance) {
    if (!HasArea(rc)) {
        return 0;
    }
    const int r = RedOf(colour);
    const int g = GreenOf(colour);
    const int b = BlueOf(colour);
    auto matches = [&](int pb, int pg, int pr) {
        return pb >= b - tolerance && pb <= b + tolerance && pg >= g - tolerance &&
               pg <= g + tolerance && pr >= r - tolerance && pr <= r + tolerance;
    };
    long long total = static_cast<long long>(rc.Width()) * rc.Height();
    long long inside = 0;
    long long count = 0;
    const PixelRect clip = ClipToImage(snapshot, rc);
    if (HasArea(clip)) {
        inside = static_cast<long long>(clip.right - clip.left + 1) * (clip.bottom - clip.top + 1);
        // Unsigned range tests: one compare per channel, which the compiler vectorises.
        const unsigned loB = static_cast<unsigned>(std::max(b - tolerance, 0));
        const unsigned loG = static_cast<unsigned>(std::max(g - tolerance, 0));
        const unsigned loR = static_cast<unsigned>(std::max(r - tolerance, 0));
        const int hiB = std::min(b + tolerance, 255);
        const int hiG = std::min(g + tolerance, 255);
        const int hiR = std::min(r + tolerance, 255);
        if (hiB >= static_cast<int>(loB) && hiG >= static_cast<int>(loG) &&
            hiR >= static_cast<int>(loR)) {
            const unsigned spanB = static_cast<unsigned>(hiB) - loB;
            const unsigned spanG = static_cast<unsigned>(hiG) - loG;
            const unsigned spanR = static_cast<unsigned>(hiR) - loR;
            const int n = clip.right - clip.left + 1;
            for (int y = clip.top; y <= clip.bottom; ++y) {
                const std::uint8_t* p = snapshot.Row(y) + 3 * clip.left;
                int rowCount = 0;
                for (int i = 0; i < n; ++i, p += 3) {
                    rowCount += (p[0] - loB <= spanB) & (p[1] - loG <= spanG) &
                                (p[2] - loR <= spanR);
                }
                count += rowCount;
            }
        }
    }
    if (matches(0, 0, 0)) {
        count += total - inside;
    }
    return static_cast<int>(std::min<long long>(count, 0x7FFFFFFF));
}

std::uint32_t ChecksumBytes(const std::uint8_t* bytes, size_t count, std::uint32_t start) {
    std::uint32_t c = start;
    for (size_t i = 0; i < count; ++i) {
        c = FeedByte(c, bytes[i]);
    }
    return c;
}

std::uint32_t RegionChecksum(const ImageBuffer& snapshot, const PixelRect& rc) {
    if (!HasArea(rc) || snapshot.IsPaletteImage()) {
        return kEmptyChecksum;
    }
    const PixelRect clip = ClipToImage(snapshot, rc);
    const long long width = rc.Width();
    std::uint32_t c = kEmptyChecksum;
    for (int y = rc.top; y <= rc.bottom; ++y) {
        if (y < clip.top || y > clip.bottom || clip.right < clip.left) {
            c = FeedZeros(c, 3 * width);
            continue;
        }
        c = FeedZeros(c, 3LL * (clip.left - rc.left));
        c = ChecksumBytes(snapshot.Row(y) + 3 * clip.left,
                          static_cast<size_t>(clip.right - clip.left + 1) * 3, c);
        c = FeedZeros(c, 3LL * (rc.right - clip.right));
    }
    return c;
}

std::uint32_t ImageChecksum(const ImageBuffer& image) {
    if (image.IsEmpty()) {
        return kEmptyChecksum;
    }
    return RegionChecksum(image, {0, 0, image.GetWidth() - 1, image.GetHeight() - 1});
}

int MismatchBudget(int percent, int width, int height) {
    const float allowed = static_cast<float>(percent) / 100.0f * static_cast<float>(width * height);
    return static_cast<int>(allowed);
}

SearchTemplate::SearchTemplate(const ImageBuffer& image) : m_image(image) {
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (image.IsEmpty()) {
        return;
    }
    m_planes.resize(static_cast<size_t>(3) * w * h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* p = image.Row(y);
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                m_planes[static_cast<size_t>(c) * w * h + static_cast<size_t>(y) * w + x] =
                    p[3 * x + c];
            }
        }
    }
}

PlanarRegion::PlanarRegion(const ImageBuffer& snapshot, const PixelRect& rc)
    : m_rc(rc), m_bPalette(snapshot.IsPaletteImage()) {
    if (!HasArea(rc)) {
        return;
    }
    m_nWidth = rc.Width();
    m_nHeight = rc.Height();
    m_nStride = m_nWidth + kSpareColumns;
    m_planes.assign(static_cast<size_t>(3) * m_nStride * m_nHeight, 0);
    const PixelRect clip = ClipToImage(snapshot, rc);
    if (!HasArea(clip)) {
        return;
    }
    const size_t planeSize = static_cast<size_t>(m_nStride) * m_nHeight;
    std::uint8_t* blue = m_planes.data();
    std::uint8_t* green = blue + planeSize;
    std::uint8_t* red = green + planeSize;
    for (int y = clip.top; y <= clip.bottom; ++y) {
        const std::uint8_t* p = snapshot.Row(y) + 3 * clip.left;
        const size_t at = static_cast<size_t>(y - rc.top) * m_nStride + (clip.left - rc.left);
        for (int x = 0; x <= clip.right - clip.left; ++x, p += 3) {
            blue[at + x] = p[0];
            green[at + x] = p[1];
            red[at + x] = p[2];
        }
    }
}

namespace {

PixelKernel s_kernel = BestPixelKernel();

}  // namespace

bool IsPixelKernelAvailable(PixelKernel kernel) {
    switch (kernel) {
        case PixelKernel::kScalar:
            return true;
        case PixelKernel::kSse2:
            return CpuHasSse2();
        case PixelKernel::kAvx2:
            return CpuHasAvx2();
    }
    return false;
}

PixelKernel BestPixelKernel() {
    if (CpuHasAvx2()) {
        return PixelKernel::kAvx2;
    }
    return CpuHasSse2() ? PixelKernel::kSse2 : PixelKernel::kScalar;
}

PixelKernel GetPixelKernel() { return s_kernel; }

bool SetPixelKernel(PixelKernel kernel) {
    if (!IsPixelKernelAvailable(kernel)) {
        return false;
    }
    s_kernel = kernel;
    return true;
}

bool SearchScalar(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance,
                  int budget, KernelMatch& match) {
    const int w = tmpl.Width();
    const int h = tmpl.Height();
    const int stride = region.Stride();
    const std::uint8_t* planes[3] = {region.Plane(0), region.Plane(1), region.Plane(2)};
    const std::uint8_t* tplanes[3] = {tmpl.Plane(0), tmpl.Plane(1), tmpl.Plane(2)};
    for (int y = 0; y <= region.Height() - h; ++y) {
        for (int x = 0; x <= region.Width() - w; ++x) {
            int misses = 0;
            for (int ty = 0; ty < h && misses <= budget; ++ty) {
                const size_t at = static_cast<size_t>(y + ty) * stride + x;
                const size_t tat = static_cast<size_t>(ty) * w;
                for (int tx = 0; tx < w; ++tx) {
                    bool agree = true;
                    for (int c = 0; c < 3; ++c) {
                        const int d = planes[c][at + tx] - tplanes[c][tat + tx];
                        agree = agree && d <= tolerance && -d <= tolerance;
                    }
                    if (!agree && ++misses > budget) {
                        break;
                    }
                }
            }
            if (misses <= budget) {
                match = {x, y};
                return true;
            }
        }
    }
    return false;
}

bool SearchRegion(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance,
                  int budget, PixelPoint& found) {
    const int w = tmpl.Width();
    const int h = tmpl.Height();
    if (tmpl.IsEmpty() || region.Width() <= 0 || w > region.Width() || h > region.Height()) {
        return false;
    }
    if (tmpl.IsPaletteImage() || region.IsPaletteImage()) {
        // Palette pictures are compared by exact colour only.
        tolerance = 0;
        budget = 0;
    }
    KernelMatch match;
    bool hit = false;
    const bool vectorFits = tolerance >= 0 && tolerance <= 255 && budget >= 0 &&
                            budget <= kMaxVectorBudget;
    const PixelKernel kernel = vectorFits ? s_kernel : PixelKernel::kScalar;
    switch (kernel) {
        case PixelKernel::kAvx2:
            hit = SearchAvx2(region, tmpl, tolerance, budget, match);
            break;
        case PixelKernel::kSse2:
            hit = SearchSse2(region, tmpl, tolerance, budget, match);
            break;
        case PixelKernel::kScalar:
            hit = SearchScalar(region, tmpl, tolerance, budget, match);
            break;
    }
    if (hit) {
        found = {region.Rect().left + match.x + w / 2, region.Rect().top + match.y + h / 2};
    }
    return hit;
}

bool FindBitmap(const ImageBuffer& snapshot, const SearchTemplate& tmpl, const PixelRect& rc,
                int tolerance, PixelPoint& found) {
    if (tmpl.IsEmpty() || tmpl.Width() > rc.Width() || tmpl.Height() > rc.Height()) {
        return false;
    }
    return SearchRegion(PlanarRegion(snapshot, rc), tmpl, tolerance, 0, found);
}

bool FindBitmapFuzzy(const ImageBuffer& snapshot, const SearchTemplate& tmpl, const PixelRect& rc,
                     int tolerance, int percent, PixelPoint& found) {
    if (tmpl.IsEmpty() || tmpl.Width() > rc.Width() || tmpl.Height() > rc.Height()) {
        return false;
    }
    const int budget = MismatchBudget(percent, tmpl.Width(), tmpl.Height());
    return SearchRegion(PlanarRegion(snapshot, rc), tmpl, tolerance, budget, found);
}

bool FindBitmapReference(const ImageBuffer& region, const ImageBuffer& tmpl, int tolerance,
                         int budget, PixelPoint& topLeft) {
    const int W = region.GetWidth();
    const int H = region.GetHeight();
    const int w = tmpl.GetWidth();
    const int h = tmpl.GetHeight();
    if (tmpl.IsEmpty() || region.IsEmpty() || w > W || h > H) {
        return false;
    }
    const bool palette = region.IsPaletteImage() || tmpl.IsPaletteImage();
    for (int y = 0; y <= H - h; ++y) {
        for (int x = 0; x <= W - w; ++x) {
            int misses = 0;
            bool failed = false;
            for (int ty = 0; ty < h && !failed; ++ty) {
                for (int tx = 0; tx < w && !failed; ++tx) {
                    bool agree;
                    if (palette) {
                        agree = region.GetPixel(x + tx, y + ty) == tmpl.GetPixel(tx, ty);
                    } else {
                        const std::uint8_t* p = region.Row(y + ty) + 3 * (x + tx);
                        const std::uint8_t* q = tmpl.Row(ty) + 3 * tx;
                        agree = std::abs(p[0] - q[0]) <= tolerance &&
                                std::abs(p[1] - q[1]) <= tolerance &&
                                std::abs(p[2] - q[2]) <= tolerance;
                    }
                    if (!agree) {
                        ++misses;
                        failed = palette || misses > budget;
                    }
                }
            }
            if (!failed) {
                topLeft = {x, y};
                return true;
            }
        }
    }
    return false;
}

BestCandidate FindBestCandidate(const PlanarRegion& region, const SearchTemplate& tmpl,
                                int tolerance) {
    BestCandidate best;
    const int w = tmpl.Width();
    const int h = tmpl.Height();
    if (tmpl.IsEmpty() || region.Width() <= 0 || w > region.Width() || h > region.Height()) {
        return best;
    }
    if (tmpl.IsPaletteImage() || region.IsPaletteImage()) {
        tolerance = 0;
    }
    best.mismatches = w * h + 1;
    const int stride = region.Stride();
    for (int y = 0; y <= region.Height() - h; ++y) {
        for (int x = 0; x <= region.Width() - w; ++x) {
            int misses = 0;
            // Stops once this candidate cannot beat the best so far.
            for (int ty = 0; ty < h && misses < best.mismatches; ++ty) {
                for (int tx = 0; tx < w; ++tx) {
                    const size_t at = static_cast<size_t>(y + ty) * stride + x + tx;
                    const size_t tat = static_cast<size_t>(ty) * w + tx;
                    bool agree = true;
                    for (int c = 0; c < 3; ++c) {
                        agree = agree && std::abs(region.Plane(c)[at] - tmpl.Plane(c)[tat]) <= tolerance;
                    }
                    misses += agree ? 0 : 1;
                }
            }
            if (misses < best.mismatches) {
                best.valid = true;
                best.mismatches = misses;
                best.centre = {region.Rect().left + x + w / 2, region.Rect().top + y + h / 2};
            }
        }
    }
    return best;
}
