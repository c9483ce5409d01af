// Pixel primitives: the rules that decide results (candidate order, the
// mismatch budget at its edge, black outside the snapshot, the checksum), and
// every search kernel agreeing with the plain per-pixel search.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "screen/pixels.h"
#include "tests/unit/screen/fixtures.h"

// Test output names the kernel instead of dumping its bytes. Argument-dependent
// lookup finds it only beside PixelKernel, in the global namespace.
void PrintTo(PixelKernel kernel, std::ostream* os);

namespace {

TEST(Geometry, CentreDistanceAndSamePoint) {
    EXPECT_EQ(RectCenter(0, 0, 85, 72), (PixelPoint{43, 36}));
    EXPECT_EQ(RectCenter(10, 20, 10, 20), (PixelPoint{10, 20}));
    EXPECT_FLOAT_EQ(PointDistance(1, 1, 4, 5), 5.0f);
    EXPECT_TRUE(SamePoint(3, 4, 3, 4));
    EXPECT_FALSE(SamePoint(3, 4, 4, 3));
}

TEST(Checksum, KnownValuesAndSensitivity) {
    const std::uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(ChecksumBytes(abc, 3), 0xA6FFBCB0u);
    EXPECT_EQ(ChecksumBytes(abc, 0), 0xFFFFFFFFu);

    ImageBuffer image = PatternImage(40, 30, 7);
    const PixelRect rc = {5, 6, 25, 20};
    const std::uint32_t first = RegionChecksum(image, rc);
    EXPECT_EQ(RegionChecksum(image, rc), first);
    image.Row(10)[3 * 12 + 1] ^= 1;  // one green byte inside
    EXPECT_NE(RegionChecksum(image, rc), first);

    // Rows top to bottom, blue-green-red, padding not fed.
    ImageBuffer two(1, 2);
    two.SetPixel(0, 0, MakeRgb('c', 'b', 'a'));
    two.SetPixel(0, 1, MakeRgb(1, 2, 3));
    const std::uint8_t fed[] = {'a', 'b', 'c', 3, 2, 1};
    EXPECT_EQ(ImageChecksum(two), ChecksumBytes(fed, 6));
    ImageBuffer palette = two;
    palette.SetPaletteImage(true);
    EXPECT_EQ(ImageChecksum(palette), kEmptyChecksum);
}

// Byte by byte, straight from the rule, for comparison with the fast version.
std::uint32_t PlainChecksum(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        std::uint32_t t = (c ^ b) & 0xFF;
        for (int k = 0; k < 8; ++k) {
            t = (t & 1) ? (0xEDB88320u ^ (t >> 1)) : (t >> 1);
        }
        c = ~((c >> 8) ^ t);
    }
    return c;
}

TEST(Checksum, EightBytesAtATimeAgreeWithTheRule) {
    std::mt19937 rng(3);
    for (size_t n : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 64u, 1001u}) {
        std::vector<std::uint8_t> bytes(n);
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(rng());
        }
        EXPECT_EQ(ChecksumBytes(bytes.data(), n), PlainChecksum(bytes)) << n;
        // Fed in two parts, the register carries over.
        const size_t half = n / 3;
        EXPECT_EQ(ChecksumBytes(bytes.data() + half, n - half, ChecksumBytes(bytes.data(), half)),
                  PlainChecksum(bytes))
            << n;
    }
}

TEST(Cut, OutsideTheSnapshotIsBlackForCountAndChecksum) {
    const ImageBuffer image = SolidImage(40, 30, MakeRgb(200, 100, 50));
    const PixelRect partly = {30, 25, 49, 34};  // 10 x 5 inside of 20 x 10
    const ImageBuffer cut = CutRegion(image, partly);
    ASSERT_EQ(cut.GetWidth(), 20);
    ASSERT_EQ(cut.GetHeight(), 10);
    EXPECT_EQ(cut.GetPixel(9, 4), MakeRgb(200, 100, 50));
    EXPECT_EQ(cut.GetPixel(10, 4), 0u);
    EXPECT_EQ(cut.GetPixel(9, 5), 0u);
    EXPECT_EQ(RegionChecksum(image, partly), ImageChecksum(cut));
    EXPECT_EQ(CountColor(image, 0, partly, 0), 200 - 50);
    EXPECT_EQ(CountColor(image, MakeRgb(200, 100, 50), partly, 0), 50);
    EXPECT_EQ(CountColor(image, 0, {-10, -10, -1, -1}, 0), 100);
    EXPECT_EQ(CountColor(image, 0, {5, 5, 4, 5}, 55), 0);  // no area
    // A snapshot that could not be made counts nothing, not all black.
    EXPECT_EQ(CountColor(ImageBuffer(), 0, {0, 0, 9, 9}, 55), 0);
    EXPECT_EQ(CountColorUpTo(ImageBuffer(), 0, {0, 0, 9, 9}, 55, 5), 0);
}

TEST(Cut, KeepOnlyRegionBlacksOutTheRestInTheSnapshotsOwnSize) {
    const ImageBuffer image = PatternImage(40, 30, 7);
    struct Case {
        PixelRect keep;
        int kept;  // pixels that keep their colour
    };
    const Case cases[] = {
        {{10, 5, 19, 24}, 10 * 20},
        {{30, 25, 49, 34}, 10 * 5},   // reaching past the snapshot
        {{-5, -5, 0, 0}, 1},          // its corner only
        {{50, 0, 60, 10}, 0},         // beside it
        {{20, 10, 19, 10}, 0},        // no area
    };
    for (const Case& c : cases) {
        const ImageBuffer kept = KeepOnlyRegion(image, c.keep);
        ASSERT_EQ(kept.GetWidth(), 40);
        ASSERT_EQ(kept.GetHeight(), 30);
        int same = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside =
                    x >= c.keep.left && x <= c.keep.right && y >= c.keep.top && y <= c.keep.bottom;
                EXPECT_EQ(kept.GetPixel(x, y), inside ? image.GetPixel(x, y) : 0u) << x << "," << y;
                same += inside ? 1 : 0;
            }
        }
        EXPECT_EQ(same, c.kept);
    }
}

TEST(CountColor, ToleranceIsInclusivePerChannel) {
    ImageBuffer image = SolidImage(10, 10, MakeRgb(56, 0, 0));
    image.SetPixel(0, 0, MakeRgb(55, 55, 55));
    image.SetPixel(1, 0, MakeRgb(0, 0, 0));
    image.SetPixel(2, 0, MakeRgb(10, 56, 10));
    image.SetPixel(3, 0, MakeRgb(133, 179, 216));
    EXPECT_EQ(CountColor(image, 0, {0, 0, 9, 9}, 55), 2);
    EXPECT_EQ(CountColor(image, 0, {0, 0, 9, 9}, 0), 1);
    EXPECT_EQ(CountColor(image, MakeRgb(140, 172, 223), {0, 0, 9, 9}, 7), 1);
    EXPECT_EQ(CountColor(image, MakeRgb(140, 172, 223), {0, 0, 9, 9}, 6), 0);
    EXPECT_EQ(CountColor(image, MakeRgb(56, 0, 0), {0, 0, 9, 9}, -1), 0);
    EXPECT_EQ(CountColorUpTo(image, MakeRgb(56, 0, 0), {0, 0, 9, 9}, 0, 10), 10);
    EXPECT_EQ(CountColorUpTo(image, 0, {-5, 0, 9, 9}, 55, 1000), 52);
}

TEST(CountColor, AgreesWithAPlainCountOnRandomPictures) {
    std::mt19937 rng(8);
    for (int round = 0; round < 200; ++round) {
        const ImageBuffer image = PatternImage(70, 20, rng());
        const ColorRef colour =
            image.GetPixel(static_cast<int>(rng() % 70), static_cast<int>(rng() % 20));
        const int tolerance = static_cast<int>(rng() % 140) - 5;
        const int left = static_cast<int>(rng() % 80) - 10;
        const PixelRect rc = {left, static_cast<int>(rng() % 10) - 3,
                              left + static_cast<int>(rng() % 60),
                              15 + static_cast<int>(rng() % 10)};
        int expected = 0;
        for (int y = rc.top; y <= rc.bottom; ++y) {
            for (int x = rc.left; x <= rc.right; ++x) {
                const ColorRef p = image.GetPixel(x, y);
                expected += std::abs(RedOf(p) - RedOf(colour)) <= tolerance &&
                            std::abs(GreenOf(p) - GreenOf(colour)) <= tolerance &&
                            std::abs(BlueOf(p) - BlueOf(colour)) <= tolerance;
            }
        }
        ASSERT_EQ(CountColor(image, colour, rc, tolerance), expected) << round;
    }
}

TEST(Budget, SinglePrecisionTruncated) {
    EXPECT_EQ(MismatchBudget(10, 19, 19), 36);
    EXPECT_EQ(MismatchBudget(15, 19, 19), 54);
    EXPECT_EQ(MismatchBudget(20, 83, 17), 282);
    EXPECT_EQ(MismatchBudget(10, 20, 20), 40);
    EXPECT_EQ(MismatchBudget(15, 372, 9), 502);
}

const char* KernelName(PixelKernel kernel) {
    switch (kernel) {
        case PixelKernel::kScalar:
            return "Scalar";
        case PixelKernel::kSse2:
            return "Sse2";
        case PixelKernel::kAvx2:
            return "Avx2";
    }
    return "Unknown";
}

class SearchKernels : public ::testing::TestWithParam<PixelKernel> {
protected:
    void SetUp() override {
        if (!IsPixelKernelAvailable(GetParam())) {
            GTEST_SKIP() << "kernel not available on this processor";
        }
    }
};

TEST_P(SearchKernels, CandidateOrderTopRowFirstThenLeftmost) {
    const ImageBuffer tmpl = PatternImage(5, 4, 1);
    ImageBuffer image = SolidImage(60, 40, MakeRgb(9, 9, 9));
    PaintAt(image, tmpl, 40, 10);
    PaintAt(image, tmpl, 2, 20);
    PaintAt(image, tmpl, 50, 10);
    PixelPoint found{-1, -1};
    ASSERT_TRUE(FindBitmap(image, SearchTemplate(tmpl), {0, 0, 59, 39}, 0, found, GetParam()));
    EXPECT_EQ(found, (PixelPoint{42, 12}));
    // Found is a window coordinate: the region's corner plus the centre offset.
    ASSERT_TRUE(FindBitmap(image, SearchTemplate(tmpl), {45, 5, 59, 39}, 0, found, GetParam()));
    EXPECT_EQ(found, (PixelPoint{52, 12}));
    // Not found: found stays as it was.
    found = {-7, -7};
    EXPECT_FALSE(FindBitmap(image, SearchTemplate(tmpl), {0, 0, 30, 19}, 0, found, GetParam()));
    EXPECT_EQ(found, (PixelPoint{-7, -7}));
}

TEST_P(SearchKernels, TemplateAsLargeAsRegionAndTooLarge) {
    const ImageBuffer tmpl = PatternImage(19, 19, 2);
    ImageBuffer image = SolidImage(60, 40, 0);
    PaintAt(image, tmpl, 10, 10);
    PixelPoint found;
    EXPECT_TRUE(FindBitmap(image, SearchTemplate(tmpl), {10, 10, 28, 28}, 0, found, GetParam()));
    EXPECT_EQ(found, (PixelPoint{19, 19}));
    EXPECT_FALSE(FindBitmap(image, SearchTemplate(tmpl), {11, 10, 29, 28}, 0, found, GetParam()));
    EXPECT_FALSE(FindBitmap(image, SearchTemplate(tmpl), {10, 10, 27, 28}, 0, found, GetParam()));
    // One row high, template two rows high.
    const ImageBuffer flat = PatternImage(3, 2, 3);
    EXPECT_FALSE(FindBitmapFuzzy(image, SearchTemplate(flat), {0, 5, 59, 5}, 255, 100, found,
                                 GetParam()));
    EXPECT_FALSE(FindBitmap(image, SearchTemplate(), {0, 0, 59, 39}, 0, found, GetParam()));
}

TEST_P(SearchKernels, FuzzyBudgetEdgeAndTolerance) {
    const ImageBuffer tmpl = PatternImage(19, 19, 4);
    for (int spoiled : {36, 37}) {
        ImageBuffer image = SolidImage(50, 50, MakeRgb(1, 2, 3));
        PaintAt(image, tmpl, 20, 15);
        for (int i = 0; i < spoiled; ++i) {
            const int x = 20 + (i * 7) % 19;
            const int y = 15 + (i * 7) / 19;
            const ColorRef c = image.GetPixel(x, y);
            image.SetPixel(x, y, c ^ 0x80);  // red off by 128
        }
        PixelPoint found;
        EXPECT_EQ(FindBitmapFuzzy(image, SearchTemplate(tmpl), {0, 0, 49, 49}, 0, 10, found,
                                  GetParam()),
                  spoiled == 36)
            << spoiled;
        EXPECT_TRUE(FindBitmapFuzzy(image, SearchTemplate(tmpl), {0, 0, 49, 49}, 128, 0, found,
                                    GetParam()));
        EXPECT_FALSE(FindBitmapFuzzy(image, SearchTemplate(tmpl), {0, 0, 49, 49}, 127, 0, found,
                                     GetParam()));
    }
}

TEST_P(SearchKernels, PaletteTemplateIgnoresToleranceAndPercent) {
    ImageBuffer tmpl = PatternImage(6, 6, 5);
    ImageBuffer image = SolidImage(30, 30, 0);
    PaintAt(image, tmpl, 4, 4);
    image.SetPixel(6, 6, image.GetPixel(6, 6) ^ 1);
    PixelPoint found;
    EXPECT_TRUE(FindBitmapFuzzy(image, SearchTemplate(tmpl), {0, 0, 29, 29}, 1, 0, found,
                                GetParam()));
    tmpl.SetPaletteImage(true);
    EXPECT_FALSE(FindBitmapFuzzy(image, SearchTemplate(tmpl), {0, 0, 29, 29}, 50, 50, found,
                                 GetParam()));
    image.SetPixel(6, 6, image.GetPixel(6, 6) ^ 1);
    EXPECT_TRUE(FindBitmapFuzzy(image, SearchTemplate(tmpl), {0, 0, 29, 29}, 50, 50, found,
                                GetParam()));
}

// Planted and spoiled copies in noise and flat areas, many sizes, tolerances
// and budgets: the fast kernels must pick the very candidate the plain search picks.
TEST_P(SearchKernels, AgreeWithThePlainSearch) {
    std::mt19937 rng(42);
    int hits = 0;
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + static_cast<int>(rng() % 24);
        const int h = 1 + static_cast<int>(rng() % 12);
        // Large enough for the lane-parallel kernels to be used.
        const int W = w + 110 + static_cast<int>(rng() % 90);
        const int H = h + 40 + static_cast<int>(rng() % 30);
        ImageBuffer tmpl = PatternImage(w, h, rng());
        ImageBuffer image = (round % 3 == 0) ? PatternImage(W + 8, H + 8, rng())
                                             : SolidImage(W + 8, H + 8, rng() & 0x3F3F3F);
        for (int copies = static_cast<int>(rng() % 3); copies > 0; --copies) {
            const int x = static_cast<int>(rng() % (W - w + 8));
            const int y = static_cast<int>(rng() % (H - h + 8));
            PaintAt(image, tmpl, x, y);
            for (int k = static_cast<int>(rng() % (w * h / 4 + 1)); k > 0; --k) {
                const int px = x + static_cast<int>(rng() % w);
                const int py = y + static_cast<int>(rng() % h);
                image.SetPixel(px, py, image.GetPixel(px, py) ^ (rng() & 0x7F7F7F));
            }
        }
        const PixelRect rc = {4, 4, 4 + W - 1, 4 + H - 1};
        const int tolerance = static_cast<int>(rng() % 4) * 30;
        const int budget = static_cast<int>(rng() % (w * h / 3 + 1));
        PixelPoint expected{-1, -1};
        const bool want =
            FindBitmapReference(CutRegion(image, rc), tmpl, tolerance, budget, expected);
        PixelPoint found{-1, -1};
        const bool got =
            SearchRegion(PlanarRegion(image, rc), SearchTemplate(tmpl), tolerance, budget, found,
                         GetParam());
        ASSERT_EQ(got, want) << "round " << round;
        if (want) {
            ++hits;
            EXPECT_EQ(found, (PixelPoint{4 + expected.x + w / 2, 4 + expected.y + h / 2}))
                << "round " << round;
        }
    }
    EXPECT_GT(hits, 50);
}

INSTANTIATE_TEST_SUITE_P(Kernels, SearchKernels,
                         ::testing::Values(PixelKernel::kScalar, PixelKernel::kSse2,
                                           PixelKernel::kAvx2),
                         [](const ::testing::TestParamInfo<PixelKernel>& info) {
                             return std::string(KernelName(info.param));
                         });

TEST(BestCandidate, FewestDisagreeingPixelsFirstOnTie) {
    const ImageBuffer tmpl = PatternImage(4, 4, 9);
    ImageBuffer image = SolidImage(30, 20, 0);
    PaintAt(image, tmpl, 20, 10);
    image.SetPixel(21, 11, 0xFFFFFF);
    image.SetPixel(22, 12, 0xFFFFFF);
    PaintAt(image, tmpl, 3, 12);
    image.SetPixel(4, 13, 0xFFFFFF);
    image.SetPixel(5, 14, 0xFFFFFF);
    image.SetPixel(6, 15, 0xFFFFFF);
    const BestCandidate best =
        FindBestCandidate(PlanarRegion(image, {0, 0, 29, 19}), SearchTemplate(tmpl), 0);
    ASSERT_TRUE(best.valid);
    EXPECT_EQ(best.mismatches, 2);
    EXPECT_EQ(best.centre, (PixelPoint{22, 12}));
}

TEST(BmpFile, RoundTripAndOtherLayouts) {
    const ImageBuffer image = PatternImage(7, 3, 11);
    std::string error;
    ImageBuffer back = DecodeBmp(EncodeBmp(image), error);
    ASSERT_FALSE(back.IsEmpty()) << error;
    EXPECT_EQ(ImageChecksum(back), ImageChecksum(image));
    EXPECT_FALSE(back.IsPaletteImage());

    // 8-bit palette, top-down, 2 x 2: marked as a palette image.
    std::vector<std::uint8_t> file = EncodeBmp(ImageBuffer(1, 1));
    file.resize(54);
    auto put32 = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(10, 54 + 8);
    put32(18, 2);
    put32(22, static_cast<std::uint32_t>(-2));
    file[28] = 8;
    put32(46, 2);
    const std::uint8_t palette[] = {0, 0, 255, 0, 255, 0, 0, 0};  // red, blue
    file.insert(file.end(), palette, palette + 8);
    const std::uint8_t rows[] = {0, 1, 0, 0, 1, 1, 0, 0};
    file.insert(file.end(), rows, rows + 8);
    back = DecodeBmp(file, error);
    ASSERT_FALSE(back.IsEmpty()) << error;
    EXPECT_TRUE(back.IsPaletteImage());
    EXPECT_EQ(back.GetPixel(0, 0), MakeRgb(255, 0, 0));
    EXPECT_EQ(back.GetPixel(1, 0), MakeRgb(0, 0, 255));
    EXPECT_EQ(back.GetPixel(0, 1), MakeRgb(0, 0, 255));

    file[30] = 1;  // run-length compressed
    EXPECT_TRUE(DecodeBmp(file, error).IsEmpty());
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(DecodeBmp({'B', 'M', 0}, error).IsEmpty());
    std::vector<std::uint8_t> truncated = EncodeBmp(image);
    truncated.resize(truncated.size() - 1);
    EXPECT_TRUE(DecodeBmp(truncated, error).IsEmpty());
    // A top-down height of -2^31 has no positive size to turn into.
    std::vector<std::uint8_t> tallest = EncodeBmp(image);
    const std::uint8_t mostNegative[] = {0, 0, 0, 0x80};
    std::copy(mostNegative, mostNegative + 4, tallest.begin() + 22);
    EXPECT_TRUE(DecodeBmp(tallest, error).IsEmpty());
    EXPECT_EQ(error, "bitmap size out of range");
}

}  // namespace

void PrintTo(PixelKernel kernel, std::ostream* os) {
    *os << KernelName(kernel);
}
