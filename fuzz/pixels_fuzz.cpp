// Fuzz target: the pixel primitives on random images, templates and
// rectangles, each held against a plain reference written here: the colour
// count against a per-pixel count plus the black outside by area, the region
// checksum against feeding the cut rectangle byte by byte, and the exact and
// fuzzy template searches, on every inner loop the processor offers, against
// the per-pixel search. Rectangles reach up to a billion pixels beyond the
// image, which the primitives must handle without visiting those pixels.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "image/pixels.h"

namespace {

constexpr int kMaxImageWidth = 64;
constexpr int kMaxImageHeight = 48;
constexpr int kMaxTemplateSide = 8;
// The coordinates tallowin-cli accepts; a rectangle's area then fits 64 bits.
constexpr int kMaxCoordinate = 1000000000;
// Checksums of larger rectangles have no reference: feeding them costs too much.
constexpr std::int64_t kMaxReferenceArea = 1 << 16;
constexpr int kMaxTolerance = 255;
constexpr int kMaxPercent = 100;
// Few levels make equal and near pixels common, so that searches find things.
constexpr std::uint8_t kLevels[] = {0, 1, 2, 127, 128, 254, 255, 40};

std::int64_t Span(int lo, int hi) {
    return static_cast<std::int64_t>(hi) - lo + 1;
}

std::uint8_t PixelByte(FuzzInput& in, bool levels) {
    const std::uint8_t b = in.Byte();
    return levels ? kLevels[b % std::size(kLevels)] : b;
}

ImageBuffer MakeImage(FuzzInput& in, int width, int height) {
    ImageBuffer image(width, height);
    const std::uint8_t mode = in.Byte();
    const bool levels = (mode & 1) == 0;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int i = 0; i < 3 * width; ++i) {
            row[i] = PixelByte(in, levels);
        }
    }
    image.SetPaletteImage((mode & 0x0E) == 0x0E);
    return image;
}

// Either drawn from the input, or cut from the snapshot and a few pixels
// changed, so that the searches meet near misses as well as hits.
ImageBuffer MakeTemplate(FuzzInput& in, const ImageBuffer& snapshot) {
    const int w = static_cast<int>(in.IntIn(1, kMaxTemplateSide));
    const int h = static_cast<int>(in.IntIn(1, kMaxTemplateSide));
    if (!in.Bool()) {
        return MakeImage(in, w, h);
    }
    const int x = static_cast<int>(in.IntIn(-w, snapshot.GetWidth()));
    const int y = static_cast<int>(in.IntIn(-h, snapshot.GetHeight()));
    ImageBuffer tmpl = CutRegion(snapshot, {x, y, x + w - 1, y + h - 1});
    const int changes = in.Byte() % 4;
    for (int i = 0; i < changes; ++i) {
        const int px = static_cast<int>(in.IntIn(0, w - 1));
        const int py = static_cast<int>(in.IntIn(0, h - 1));
        tmpl.Row(py)[3 * px + in.Byte() % 3] = PixelByte(in, true);
    }
    tmpl.SetPaletteImage(in.Byte() == 0xFF);
    return tmpl;
}

int Coordinate(FuzzInput& in, int low, int high) {
    switch (in.Byte() % 8) {
        case 0:
            return -kMaxCoordinate;
        case 1:
            return kMaxCoordinate;
        case 2:
            return static_cast<int>(in.IntIn(-kMaxCoordinate, kMaxCoordinate));
        case 3:
            return static_cast<int>(in.IntIn(-400, 400));
        default:
            return static_cast<int>(in.IntIn(low, high));
    }
}

// Most rectangles are near the image; some reach far, some have no area.
PixelRect MakeRect(FuzzInput& in, const ImageBuffer& image) {
    const int margin = 2 * kMaxTemplateSide;
    PixelRect rc;
    rc.left = Coordinate(in, -margin, image.GetWidth() + margin);
    rc.top = Coordinate(in, -margin, image.GetHeight() + margin);
    rc.right = Coordinate(in, -margin, image.GetWidth() + margin);
    rc.bottom = Coordinate(in, -margin, image.GetHeight() + margin);
    if (in.Byte() % 8 != 0) {
        // At least empty (one side one short), never of negative size.
        rc.right = std::max(rc.right, rc.left - 1);
        rc.bottom = std::max(rc.bottom, rc.top - 1);
    }
    return rc;
}

bool HasArea(const PixelRect& rc) {
    return rc.right >= rc.left && rc.bottom >= rc.top;
}

void CheckCount(const ImageBuffer& image, const PixelRect& rc, ColorRef colour, int tolerance,
                std::int64_t limit) {
    std::int64_t expected = 0;
    if (HasArea(rc)) {
        auto near = [&](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
        std::int64_t inside = 0;
        for (int y = std::max(rc.top, 0); y <= std::min(rc.bottom, image.GetHeight() - 1); ++y) {
            for (int x = std::max(rc.left, 0); x <= std::min(rc.right, image.GetWidth() - 1); ++x) {
                const ColorRef p = image.GetPixel(x, y);
                ++inside;
                expected += near(RedOf(p), RedOf(colour)) && near(GreenOf(p), GreenOf(colour)) &&
                                    near(BlueOf(p), BlueOf(colour))
                                ? 1
                                : 0;
            }
        }
        if (near(0, RedOf(colour)) && near(0, GreenOf(colour)) && near(0, BlueOf(colour))) {
            expected += Span(rc.left, rc.right) * Span(rc.top, rc.bottom) - inside;
        }
    }
    FUZZ_CHECK(CountColor64(image, colour, rc, tolerance) == expected);
    FUZZ_CHECK(CountColorUpTo64(image, colour, rc, tolerance, limit) == std::min(expected, limit));
    FUZZ_CHECK(CountColor(image, colour, rc, tolerance) ==
               std::min<std::int64_t>(expected, 0x7FFFFFFF));
}

void CheckChecksum(const ImageBuffer& image, const PixelRect& rc) {
    const std::uint32_t checksum = RegionChecksum(image, rc);
    if (!HasArea(rc) || image.IsPaletteImage()) {
        FUZZ_CHECK(checksum == kEmptyChecksum);
        return;
    }
    if (Span(rc.left, rc.right) * Span(rc.top, rc.bottom) > kMaxReferenceArea) {
        return;
    }
    std::uint32_t expected = kEmptyChecksum;
    for (int y = rc.top; y <= rc.bottom; ++y) {
        for (int x = rc.left; x <= rc.right; ++x) {
            const ColorRef p = image.GetPixel(x, y);
            const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(BlueOf(p)),
                                           static_cast<std::uint8_t>(GreenOf(p)),
                                           static_cast<std::uint8_t>(RedOf(p))};
            for (std::uint8_t b : bytes) {
                expected = ChecksumBytes(&b, 1, expected);
            }
        }
    }
    FUZZ_CHECK(checksum == expected);
}

struct SearchOutcome {
    bool hit = false;
    PixelPoint centre;
};

// The per-pixel search over a rectangle of any size. A candidate that lies
// wholly left of the image (x <= -w) sees only black, as does one wholly
// right of it (x >= W), so the candidates' corners are clamped into [-w, W]
// (and [-h, H]): the clamped search finds the same candidate, and the first
// one of a clamped row or column stands for the first one of the original.
SearchOutcome ReferenceSearch(const ImageBuffer& image, const ImageBuffer& tmpl,
                              const PixelRect& rc, int tolerance, int budget) {
    SearchOutcome outcome;
    const int w = tmpl.GetWidth();
    const int h = tmpl.GetHeight();
    if (Span(rc.left, rc.right) < w || Span(rc.top, rc.bottom) < h) {
        return outcome;
    }
    auto clampX = [&](std::int64_t x) { return std::clamp<std::int64_t>(x, -w, image.GetWidth()); };
    auto clampY = [&](std::int64_t y) {
        return std::clamp<std::int64_t>(y, -h, image.GetHeight());
    };
    const std::int64_t left = clampX(rc.left);
    const std::int64_t top = clampY(rc.top);
    const PixelRect cut = {
        static_cast<int>(left), static_cast<int>(top),
        static_cast<int>(clampX(static_cast<std::int64_t>(rc.right) - w + 1) + w - 1),
        static_cast<int>(clampY(static_cast<std::int64_t>(rc.bottom) - h + 1) + h - 1)};
    ImageBuffer region = CutRegion(image, cut);
    region.SetPaletteImage(image.IsPaletteImage());
    PixelPoint topLeft;
    if (!FindBitmapReference(region, tmpl, tolerance, budget, topLeft)) {
        return outcome;
    }
    const std::int64_t x = topLeft.x == 0 ? rc.left : left + topLeft.x;
    const std::int64_t y = topLeft.y == 0 ? rc.top : top + topLeft.y;
    outcome.hit = true;
    outcome.centre = {static_cast<int>(x + w / 2), static_cast<int>(y + h / 2)};
    return outcome;
}

void CheckSearches(const ImageBuffer& image, const ImageBuffer& tmplImage, const PixelRect& rc,
                   int tolerance, int percent) {
    const SearchTemplate tmpl(tmplImage);
    const bool palette = image.IsPaletteImage() || tmplImage.IsPaletteImage();
    const int budget = MismatchBudget(percent, tmplImage.GetWidth(), tmplImage.GetHeight());
    const SearchOutcome exact = ReferenceSearch(image, tmplImage, rc, palette ? 0 : tolerance, 0);
    const SearchOutcome fuzzy =
        ReferenceSearch(image, tmplImage, rc, palette ? 0 : tolerance, palette ? 0 : budget);
    for (PixelKernel kernel : {PixelKernel::kScalar, PixelKernel::kSse2, PixelKernel::kAvx2}) {
        if (!IsPixelKernelAvailable(kernel)) {
            continue;
        }
        PixelPoint found = {-1, -1};
        const bool hit = FindBitmap(image, tmpl, rc, tolerance, found, kernel);
        FUZZ_CHECK(hit == exact.hit);
        FUZZ_CHECK(!hit || found == exact.centre);
        found = {-1, -1};
        const bool fuzzyHit = FindBitmapFuzzy(image, tmpl, rc, tolerance, percent, found, kernel);
        FUZZ_CHECK(fuzzyHit == fuzzy.hit);
        FUZZ_CHECK(!fuzzyHit || found == fuzzy.centre);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int width = static_cast<int>(in.IntIn(1, kMaxImageWidth));
    const int height = static_cast<int>(in.IntIn(1, kMaxImageHeight));
    const int tolerance = static_cast<int>(in.IntIn(0, kMaxTolerance));
    const int percent = static_cast<int>(in.IntIn(0, kMaxPercent));
    const ColorRef colour = MakeRgb(PixelByte(in, true), PixelByte(in, true), PixelByte(in, true));
    const std::int64_t limit = in.IntIn(0, 1 << 20);
    const PixelRect rc = MakeRect(in, ImageBuffer(width, height));
    const ImageBuffer image = MakeImage(in, width, height);
    const ImageBuffer tmpl = MakeTemplate(in, image);

    CheckCount(image, rc, colour, tolerance, limit);
    CheckChecksum(image, rc);
    CheckSearches(image, tmpl, rc, tolerance, percent);
    return 0;
}
