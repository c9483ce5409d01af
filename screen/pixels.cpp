// Pixel primitives: cutting, counting, checksums and template search.
#include "screen/pixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "screen/pixel_kernels.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>

#include <bit>
#define TALLOWIN_COUNT_SSE2 1
#endif

PixelPoint RectCenter(int left, int top, int right, int bottom) {
    return {left + (right - left + 1) / 2, top + (bottom - top + 1) / 2};
}

float PointDistance(int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

bool SamePoint(int x1, int y1, int x2, int y2) {
    return x1 == x2 && y1 == y2;
}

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

bool HasArea(const PixelRect& rc) {
    return rc.right >= rc.left && rc.bottom >= rc.top;
}

// Columns or rows from lo to hi inclusive; 64-bit, since a rectangle may span
// the whole int range.
std::int64_t Span(int lo, int hi) {
    return static_cast<std::int64_t>(hi) - lo + 1;
}

// Eight tables: eight bytes are fed in one step.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
constexpr CrcTables MakeCrcTables() {
    CrcTables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        }
        tables[0][i] = c;
    }
    for (int t = 1; t < 8; ++t) {
        for (std::uint32_t i = 0; i < 256; ++i) {
            tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xFF];
        }
    }
    return tables;
}
constexpr CrcTables kCrc = MakeCrcTables();

inline std::uint32_t FeedByte(std::uint32_t c, std::uint8_t b) {
    return ~((c >> 8) ^ kCrc[0][(c ^ b) & 0xFF]);
}

// The register is complemented after every byte. The step is affine in the
// register, so eight complemented steps are eight plain ones followed by one
// fixed XOR: the register that eight zero bytes make from zero.
constexpr std::uint32_t MakeEightStepConstant() {
    std::uint32_t c = 0;
    for (int i = 0; i < 8; ++i) {
        c = ~((c >> 8) ^ kCrc[0][c & 0xFF]);
    }
    return c;
}
constexpr std::uint32_t kEightStepConstant = MakeEightStepConstant();

inline std::uint32_t Load32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint32_t FeedZeros(std::uint32_t c, std::uint64_t count) {
    static const std::uint8_t zeros[256] = {};
    while (count > 0) {
        const std::uint64_t n = std::min<std::uint64_t>(count, sizeof zeros);
        c = ChecksumBytes(zeros, static_cast<size_t>(n), c);
        count -= n;
    }
    return c;
}

// Feeding a zero byte is an affine map of the register over GF(2) (the table
// is linear in its index), so a run of n zeros is the n-th power of that map.
// The black outside the snapshot may be billions of bytes; powers by squaring
// feed it in a few thousand steps, with the same result as feeding it.
struct ZeroRunMap {
    std::array<std::uint32_t, 32> column{};  // image of each register bit
    std::uint32_t constant = 0;

    std::uint32_t Apply(std::uint32_t c) const {
        std::uint32_t r = constant;
        for (int i = 0; c != 0; ++i, c >>= 1) {
            if (c & 1) {
                r ^= column[i];
            }
        }
        return r;
    }
};

// second after first.
ZeroRunMap Then(const ZeroRunMap& first, const ZeroRunMap& second) {
    ZeroRunMap both;
    for (int i = 0; i < 32; ++i) {
        both.column[i] = second.Apply(first.column[i]) ^ second.constant;
    }
    both.constant = second.Apply(first.constant);
    return both;
}

constexpr ZeroRunMap MakeOneZeroByte() {
    ZeroRunMap one;
    for (int i = 0; i < 32; ++i) {
        const std::uint32_t bit = 1u << i;
        one.column[i] = (bit >> 8) ^ kCrc[0][bit & 0xFF];
    }
    one.constant = 0xFFFFFFFFu;
    return one;
}

ZeroRunMap Power(ZeroRunMap base, std::uint64_t n) {
    ZeroRunMap result;
    for (int i = 0; i < 32; ++i) {
        result.column[i] = 1u << i;
    }
    for (; n != 0; n >>= 1) {
        if (n & 1) {
            result = Then(result, base);
        }
        base = Then(base, base);
    }
    return result;
}

// Below this many bytes feeding the zeros costs less than working out their map.
constexpr std::uint64_t kShortZeroRun = 256;

// One run of zeros fed many times (the margins of every row).
class ZeroRun {
public:
    explicit ZeroRun(std::uint64_t bytes) : m_bytes(bytes), m_bLong(bytes > kShortZeroRun) {
        if (m_bLong) {
            m_map = Power(MakeOneZeroByte(), bytes);
        }
    }
    std::uint32_t Feed(std::uint32_t c) const {
        return m_bLong ? m_map.Apply(c) : FeedZeros(c, m_bytes);
    }

private:
    std::uint64_t m_bytes;
    bool m_bLong;
    ZeroRunMap m_map;
};

std::uint32_t FeedZeroRows(std::uint32_t c, std::uint64_t rowBytes, std::uint64_t rows) {
    if (rows == 0 || rowBytes == 0) {
        return c;
    }
    if (rows <= kShortZeroRun / rowBytes) {
        return FeedZeros(c, rowBytes * rows);
    }
    return Power(Power(MakeOneZeroByte(), rowBytes), rows).Apply(c);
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

ImageBuffer KeepOnlyRegion(const ImageBuffer& snapshot, const PixelRect& rc) {
    ImageBuffer kept(snapshot.GetWidth(), snapshot.GetHeight());
    kept.SetPaletteImage(snapshot.IsPaletteImage());
    const PixelRect clip = ClipToImage(snapshot, rc);
    if (snapshot.IsEmpty() || !HasArea(clip)) {
        return kept;
    }
    const size_t rowBytes = static_cast<size_t>(clip.right - clip.left + 1) * 3;
    for (int y = clip.top; y <= clip.bottom; ++y) {
        std::copy_n(snapshot.Row(y) + 3 * clip.left, rowBytes, kept.Row(y) + 3 * clip.left);
    }
    return kept;
}

int CountColor(const ImageBuffer& snapshot, ColorRef colour, const PixelRect& rc, int tolerance) {
    return CountColorUpTo(snapshot, colour, rc, tolerance, 0x7FFFFFFF);
}

int CountColorUpTo(const ImageBuffer& snapshot, ColorRef colour, const PixelRect& rc, int tolerance,
                   int limit) {
    return static_cast<int>(CountColorUpTo64(snapshot, colour, rc, tolerance, limit));
}

std::int64_t CountColor64(const ImageBuffer& snapshot, ColorRef colour, const PixelRect& rc,
                          int tolerance) {
    return CountColorUpTo64(snapshot, colour, rc, tolerance,
                            std::numeric_limits<std::int64_t>::max());
}

std::int64_t CountColorUpTo64(const ImageBuffer& snapshot, ColorRef colour, const PixelRect& rc,
                              int tolerance, std::int64_t limit) {
    // No snapshot is no picture, not a black one.
    if (!HasArea(rc) || snapshot.IsEmpty()) {
        return 0;
    }
    // Beyond these every byte is in range or none is; clamping keeps the
    // arithmetic below inside int.
    tolerance = std::clamp(tolerance, -1, 255);
    const int r = RedOf(colour);
    const int g = GreenOf(colour);
    const int b = BlueOf(colour);
    auto matches = [&](int pb, int pg, int pr) {
        return pb >= b - tolerance && pb <= b + tolerance && pg >= g - tolerance &&
               pg <= g + tolerance && pr >= r - tolerance && pr <= r + tolerance;
    };
    std::int64_t inside = 0;
    std::int64_t count = 0;
    const PixelRect clip = ClipToImage(snapshot, rc);
    if (HasArea(clip)) {
        inside = Span(clip.left, clip.right) * Span(clip.top, clip.bottom);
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
#ifdef TALLOWIN_COUNT_SSE2
            // Sixteen pixels at a time: every byte tested against its channel's
            // range, then a pixel counts when its three bytes all passed.
            const std::uint8_t lows[3] = {static_cast<std::uint8_t>(loB),
                                          static_cast<std::uint8_t>(loG),
                                          static_cast<std::uint8_t>(loR)};
            const std::uint8_t spans[3] = {static_cast<std::uint8_t>(spanB),
                                           static_cast<std::uint8_t>(spanG),
                                           static_cast<std::uint8_t>(spanR)};
            __m128i lo[3];
            __m128i span[3];
            for (int v = 0; v < 3; ++v) {
                alignas(16) std::uint8_t l[16];
                alignas(16) std::uint8_t sp[16];
                for (int j = 0; j < 16; ++j) {
                    l[j] = lows[(16 * v + j) % 3];
                    sp[j] = spans[(16 * v + j) % 3];
                }
                lo[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(l));
                span[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(sp));
            }
            constexpr std::uint64_t kPixelStarts = 0x249249249249ULL;  // every third of 48 bits
#endif
            for (int y = clip.top; y <= clip.bottom; ++y) {
                const std::uint8_t* p = snapshot.Row(y) + 3 * clip.left;
                int rowCount = 0;
                int i = 0;
#ifdef TALLOWIN_COUNT_SSE2
                for (; i + 16 <= n; i += 16, p += 48) {
                    std::uint64_t ok = 0;
                    for (int v = 0; v < 3; ++v) {
                        const __m128i x =
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * v));
                        const __m128i d = _mm_sub_epi8(x, lo[v]);
                        const __m128i in = _mm_cmpeq_epi8(_mm_min_epu8(d, span[v]), d);
                        ok |=
                            static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(in)))
                            << (16 * v);
                    }
                    rowCount += std::popcount(ok & (ok >> 1) & (ok >> 2) & kPixelStarts);
                }
#endif
                for (; i < n; ++i, p += 3) {
                    rowCount +=
                        (p[0] - loB <= spanB) & (p[1] - loG <= spanG) & (p[2] - loR <= spanR);
                }
                count += rowCount;
                if (count >= limit) {
                    return limit;
                }
            }
        }
    }
    if (matches(0, 0, 0)) {
        // The black outside, by area: up to 2^32 by 2^32 pixels, so unsigned.
        const std::uint64_t width = static_cast<std::uint64_t>(Span(rc.left, rc.right));
        const std::uint64_t height = static_cast<std::uint64_t>(Span(rc.top, rc.bottom));
        if (width > std::numeric_limits<std::uint64_t>::max() / height) {
            return limit;
        }
        const std::uint64_t outside = width * height - static_cast<std::uint64_t>(inside);
        if (outside >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() - count)) {
            return limit;
        }
        count += static_cast<std::int64_t>(outside);
    }
    return std::min(count, limit);
}

std::uint32_t ChecksumBytes(const std::uint8_t* bytes, size_t count, std::uint32_t start) {
    std::uint32_t c = start;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const std::uint32_t one = Load32(bytes + i) ^ c;
        const std::uint32_t two = Load32(bytes + i + 4);
        c = kCrc[7][one & 0xFF] ^ kCrc[6][(one >> 8) & 0xFF] ^ kCrc[5][(one >> 16) & 0xFF] ^
            kCrc[4][one >> 24] ^ kCrc[3][two & 0xFF] ^ kCrc[2][(two >> 8) & 0xFF] ^
            kCrc[1][(two >> 16) & 0xFF] ^ kCrc[0][two >> 24] ^ kEightStepConstant;
    }
    for (; i < count; ++i) {
        c = FeedByte(c, bytes[i]);
    }
    return c;
}

std::uint32_t RegionChecksum(const ImageBuffer& snapshot, const PixelRect& rc) {
    if (!HasArea(rc) || snapshot.IsPaletteImage()) {
        return kEmptyChecksum;
    }
    const PixelRect clip = ClipToImage(snapshot, rc);
    const std::uint64_t rowBytes = 3 * static_cast<std::uint64_t>(Span(rc.left, rc.right));
    std::uint32_t c = kEmptyChecksum;
    if (!HasArea(clip)) {
        return FeedZeroRows(c, rowBytes, static_cast<std::uint64_t>(Span(rc.top, rc.bottom)));
    }
    c = FeedZeroRows(c, rowBytes, static_cast<std::uint64_t>(Span(rc.top, clip.top) - 1));
    const ZeroRun left(3 * static_cast<std::uint64_t>(Span(rc.left, clip.left) - 1));
    const ZeroRun right(3 * static_cast<std::uint64_t>(Span(clip.right, rc.right) - 1));
    const size_t insideBytes = static_cast<size_t>(clip.right - clip.left + 1) * 3;
    for (int y = clip.top; y <= clip.bottom; ++y) {
        c = left.Feed(c);
        c = ChecksumBytes(snapshot.Row(y) + 3 * clip.left, insideBytes, c);
        c = right.Feed(c);
    }
    return FeedZeroRows(c, rowBytes, static_cast<std::uint64_t>(Span(clip.bottom, rc.bottom) - 1));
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

constexpr long long kMinVectorCandidates = 1024;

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
    // The processor does not change while the program runs.
    static const PixelKernel best = CpuHasAvx2()   ? PixelKernel::kAvx2
                                    : CpuHasSse2() ? PixelKernel::kSse2
                                                   : PixelKernel::kScalar;
    return best;
}

bool CandidatePasses(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance,
                     int budget, int x, int y) {
    const int w = tmpl.Width();
    const int h = tmpl.Height();
    const int stride = region.Stride();
    int misses = 0;
    for (int ty = 0; ty < h; ++ty) {
        const size_t at = static_cast<size_t>(y + ty) * stride + x;
        const size_t tat = static_cast<size_t>(ty) * w;
        for (int tx = 0; tx < w; ++tx) {
            bool agree = true;
            for (int c = 0; c < 3 && agree; ++c) {
                const int d = region.Plane(c)[at + tx] - tmpl.Plane(c)[tat + tx];
                agree = d <= tolerance && -d <= tolerance;
            }
            if (!agree && ++misses > budget) {
                return false;
            }
        }
    }
    return true;
}

bool SearchScalar(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                  KernelMatch& match) {
    for (int y = 0; y <= region.Height() - tmpl.Height(); ++y) {
        for (int x = 0; x <= region.Width() - tmpl.Width(); ++x) {
            if (CandidatePasses(region, tmpl, tolerance, budget, x, y)) {
                match = {x, y};
                return true;
            }
        }
    }
    return false;
}

const SearchTemplate::Walk& PlanWalk(const PlanarRegion& region, const SearchTemplate& tmpl,
                                     int tolerance) {
    SearchTemplate::Walk& walk = tmpl.CachedWalk();
    if (walk.tolerance == tolerance) {
        return walk;
    }
    const int w = tmpl.Width();
    const int h = tmpl.Height();
    const int pixels = w * h;
    // Enough samples to order the pixels, few enough to cost little beside the search.
    const int kSampleSide = std::clamp(static_cast<int>(std::sqrt(24000.0 / (3.0 * pixels))), 2, 8);
    // A grid of region pixels stands for what the template will meet.
    std::vector<std::array<std::uint8_t, 3>> samples;
    const int stepX = std::max(1, region.Width() / kSampleSide);
    const int stepY = std::max(1, region.Height() / kSampleSide);
    for (int y = stepY / 2; y < region.Height(); y += stepY) {
        for (int x = stepX / 2; x < region.Width(); x += stepX) {
            const size_t at = static_cast<size_t>(y) * region.Stride() + x;
            samples.push_back({region.Plane(0)[at], region.Plane(1)[at], region.Plane(2)[at]});
        }
    }
    struct Step {
        int score;
        int index;
        int channel;
    };
    std::vector<Step> steps(static_cast<size_t>(pixels));
    std::vector<std::uint8_t> lows(static_cast<size_t>(pixels) * 3);
    std::vector<std::uint8_t> highs(static_cast<size_t>(pixels) * 3);
    for (int i = 0; i < pixels; ++i) {
        Step best = {-1, i, 0};
        for (int c = 0; c < 3; ++c) {
            const int t = tmpl.Plane(c)[i];
            const int lo = std::clamp(t - tolerance, 0, 255);
            const int hi = std::clamp(t + tolerance, 0, 255);
            lows[static_cast<size_t>(i) * 3 + c] = static_cast<std::uint8_t>(lo);
            highs[static_cast<size_t>(i) * 3 + c] = static_cast<std::uint8_t>(hi);
            int score = 0;
            for (const auto& sample : samples) {
                score += (sample[c] < lo || sample[c] > hi) ? 1 : 0;
            }
            if (score > best.score) {
                best = {score, i, c};
            }
        }
        steps[i] = best;
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.score > b.score; });
    walk = SearchTemplate::Walk();
    walk.tolerance = tolerance;
    for (const Step& step : steps) {
        const size_t at = static_cast<size_t>(step.index) * 3 + step.channel;
        walk.index.push_back(step.index);
        walk.plane.push_back(static_cast<std::uint8_t>(step.channel));
        walk.low.insert(walk.low.end(), kWalkSplat, lows[at]);
        walk.high.insert(walk.high.end(), kWalkSplat, highs[at]);
    }
    return walk;
}

LaneJob PlanLaneJob(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance,
                    int budget, std::vector<const std::uint8_t*>& at) {
    const SearchTemplate::Walk& walk = PlanWalk(region, tmpl, tolerance);
    const int steps = static_cast<int>(walk.index.size());
    const int w = tmpl.Width();
    at.resize(static_cast<size_t>(steps));
    for (int k = 0; k < steps; ++k) {
        at[k] = region.Plane(walk.plane[k]) +
                static_cast<size_t>(walk.index[k] / w) * region.Stride() + walk.index[k] % w;
    }
    LaneJob job = {};
    job.at = at.data();
    job.low = walk.low.data();
    job.high = walk.high.data();
    job.steps = steps;
    job.stride = region.Stride();
    job.candidates = region.Width() - w + 1;
    job.rows = region.Height() - tmpl.Height() + 1;
    job.budget = budget;
    job.region = &region;
    job.tmpl = &tmpl;
    job.tolerance = tolerance;
    return job;
}

bool SearchRegion(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                  PixelPoint& found, PixelKernel kernelAsked) {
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
    // A few candidates are not worth planning for.
    const long long candidates =
        static_cast<long long>(region.Width() - w + 1) * (region.Height() - h + 1);
    const bool vectorFits = tolerance >= 0 && tolerance <= 255 && budget >= 0 &&
                            budget <= kMaxVectorBudget && candidates >= kMinVectorCandidates;
    const PixelKernel usable =
        IsPixelKernelAvailable(kernelAsked) ? kernelAsked : BestPixelKernel();
    const PixelKernel kernel = vectorFits ? usable : PixelKernel::kScalar;
    std::vector<const std::uint8_t*> at;
    switch (kernel) {
        case PixelKernel::kAvx2:
            hit = SearchAvx2(PlanLaneJob(region, tmpl, tolerance, budget, at), match);
            break;
        case PixelKernel::kSse2:
            hit = SearchSse2(PlanLaneJob(region, tmpl, tolerance, budget, at), match);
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

namespace {

// Whether a candidate that sees only black passes, as the search would judge it.
bool BlackCandidatePasses(const SearchTemplate& tmpl, bool palette, int tolerance, int budget) {
    if (palette) {
        tolerance = 0;
        budget = 0;
    }
    const size_t pixels = static_cast<size_t>(tmpl.Width()) * tmpl.Height();
    std::int64_t misses = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const int farthest = std::max({tmpl.Plane(0)[i], tmpl.Plane(1)[i], tmpl.Plane(2)[i]});
        misses += farthest > tolerance ? 1 : 0;
    }
    return misses == 0 || misses <= budget;
}

// The first candidate in search order (top row first, then leftmost) whose
// w x h footprint misses a W x H snapshot. Candidates' top-left corners run
// over [x0, x1] x [y0, y1].
bool FirstBlackCandidate(std::int64_t W, std::int64_t H, std::int64_t w, std::int64_t h,
                         std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1,
                         std::int64_t& x, std::int64_t& y) {
    y = y0;
    if (y0 <= -h || y0 >= H || x0 <= -w) {
        x = x0;
        return true;
    }
    // Rows y0 to H - 1 meet the snapshot: black only right of it, and then in every row alike.
    if (x1 >= W) {
        x = std::max(x0, W);
        return true;
    }
    x = x0;
    y = H;
    return y1 >= H;
}

// Candidates that miss the snapshot see only black, so they pass or fail all
// together. The search walks only the candidates that meet the snapshot and
// works out the first black one, so that the time and memory depend on the
// snapshot, never on how far the rectangle reaches beyond it.
bool FindInRect(const ImageBuffer& snapshot, const SearchTemplate& tmpl, const PixelRect& rc,
                int tolerance, int budget, PixelPoint& found, PixelKernel kernel) {
    const int w = tmpl.Width();
    const int h = tmpl.Height();
    if (tmpl.IsEmpty() || w > Span(rc.left, rc.right) || h > Span(rc.top, rc.bottom)) {
        return false;
    }
    const int W = snapshot.GetWidth();
    const int H = snapshot.GetHeight();
    const PixelRect meeting = {std::max(rc.left, 1 - w), std::max(rc.top, 1 - h),
                               std::min(rc.right, W + w - 2), std::min(rc.bottom, H + h - 2)};
    bool hit = false;
    std::int64_t x = 0;
    std::int64_t y = 0;
    if (Span(meeting.left, meeting.right) >= w && Span(meeting.top, meeting.bottom) >= h) {
        PixelPoint centre;
        hit = SearchRegion(PlanarRegion(snapshot, meeting), tmpl, tolerance, budget, centre,
                           kernel);
        x = centre.x - w / 2;
        y = centre.y - h / 2;
    }
    std::int64_t bx = 0;
    std::int64_t by = 0;
    const bool palette = tmpl.IsPaletteImage() || snapshot.IsPaletteImage();
    if (FirstBlackCandidate(W, H, w, h, rc.left, static_cast<std::int64_t>(rc.right) - w + 1,
                            rc.top, static_cast<std::int64_t>(rc.bottom) - h + 1, bx, by) &&
        (!hit || by < y || (by == y && bx < x)) &&
        BlackCandidatePasses(tmpl, palette, tolerance, budget)) {
        hit = true;
        x = bx;
        y = by;
    }
    if (hit) {
        // Inside rc, so within int.
        found = {static_cast<int>(x + w / 2), static_cast<int>(y + h / 2)};
    }
    return hit;
}

}  // namespace

bool FindBitmap(const ImageBuffer& snapshot, const SearchTemplate& tmpl, const PixelRect& rc,
                int tolerance, PixelPoint& found, PixelKernel kernel) {
    return FindInRect(snapshot, tmpl, rc, tolerance, 0, found, kernel);
}

bool FindBitmapFuzzy(const ImageBuffer& snapshot, const SearchTemplate& tmpl, const PixelRect& rc,
                     int tolerance, int percent, PixelPoint& found, PixelKernel kernel) {
    if (tmpl.IsEmpty()) {
        return false;
    }
    const int budget = MismatchBudget(percent, tmpl.Width(), tmpl.Height());
    return FindInRect(snapshot, tmpl, rc, tolerance, budget, found, kernel);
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

namespace {

// Disagreeing pixels of one template row against one region row: a pixel
// disagrees when any channel differs by more than the tolerance. Counted
// without a branch per pixel, row by row, so that a candidate that cannot beat
// the best so far is left after the row that shows it.
int RowMismatches(const std::uint8_t* const region[3], const std::uint8_t* const tmpl[3],
                  int width, int tolerance) {
    int misses = 0;
    for (int i = 0; i < width; ++i) {
        const int d0 = std::abs(region[0][i] - tmpl[0][i]);
        const int d1 = std::abs(region[1][i] - tmpl[1][i]);
        const int d2 = std::abs(region[2][i] - tmpl[2][i]);
        misses += (d0 > tolerance) | (d1 > tolerance) | (d2 > tolerance);
    }
    return misses;
}

}  // namespace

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
                const size_t at = static_cast<size_t>(y + ty) * stride + x;
                const size_t tat = static_cast<size_t>(ty) * w;
                const std::uint8_t* const rows[3] = {region.Plane(0) + at, region.Plane(1) + at,
                                                     region.Plane(2) + at};
                const std::uint8_t* const trows[3] = {tmpl.Plane(0) + tat, tmpl.Plane(1) + tat,
                                                      tmpl.Plane(2) + tat};
                misses += RowMismatches(rows, trows, w, tolerance);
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
