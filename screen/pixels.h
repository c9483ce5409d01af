// Pixel primitives over a snapshot of the game window: a rectangle cut out
// with black outside the snapshot, colour count, region checksum, and the
// exact and fuzzy template searches. Rectangles are window coordinates and
// inclusive; the snapshot's (0, 0) is the window's top-left corner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/image_buffer.h"
#include "screen/pixel_types.h"

// The rectangle as its own image; pixels outside the snapshot are black. An
// empty image when the rectangle has no area.
ImageBuffer CutRegion(const ImageBuffer& snapshot, const PixelRect& rc);
// The snapshot in its own size, black everywhere outside the rectangle: a
// picture of a window that shows only one part of it.
ImageBuffer KeepOnlyRegion(const ImageBuffer& snapshot, const PixelRect& rc);

// Pixels of the rectangle whose blue, green and red each lie within tolerance
// of the colour (inclusive); pixels outside the snapshot count as black. 0 for
// an empty snapshot (one that could not be made).
int CountColor(const ImageBuffer& snapshot, ColorRef colour, const PixelRect& rc, int tolerance);
// The same, but stops at limit: enough for a test against a threshold.
int CountColorUpTo(const ImageBuffer& snapshot, ColorRef colour, const PixelRect& rc, int tolerance,
                   int limit);
// The full count of a rectangle of any size: the pixels outside the snapshot
// are counted by area, never visited. A count beyond the 64-bit range (only
// for rectangles over three billion pixels on both sides) comes out as limit.
std::int64_t CountColor64(const ImageBuffer& snapshot, ColorRef colour, const PixelRect& rc,
                          int tolerance);
std::int64_t CountColorUpTo64(const ImageBuffer& snapshot, ColorRef colour, const PixelRect& rc,
                              int tolerance, std::int64_t limit);

// The checksum register after feeding bytes, starting from start.
std::uint32_t ChecksumBytes(const std::uint8_t* bytes, size_t count,
                            std::uint32_t start = 0xFFFFFFFFu);
constexpr std::uint32_t kEmptyChecksum = 0xFFFFFFFFu;
// Rows top to bottom, pixels left to right, bytes blue, green, red; only ever
// compared with an earlier value, so its exact shape matters only for that.
// The black outside the snapshot costs time logarithmic in its size.
std::uint32_t RegionChecksum(const ImageBuffer& snapshot, const PixelRect& rc);
std::uint32_t ImageChecksum(const ImageBuffer& image);

// Disagreeing pixels a fuzzy search allows: percent of the template's area,
// worked out in single precision and truncated, as the templates were tuned.
int MismatchBudget(int percent, int width, int height);

// A template ready for searching: its pixels split into colour planes.
class SearchTemplate {
public:
    SearchTemplate() = default;
    explicit SearchTemplate(const ImageBuffer& image);

    bool IsEmpty() const { return m_image.IsEmpty(); }
    int Width() const { return m_image.GetWidth(); }
    int Height() const { return m_image.GetHeight(); }
    bool IsPaletteImage() const { return m_image.IsPaletteImage(); }
    const ImageBuffer& Image() const { return m_image; }
    // Plane c (0 blue, 1 green, 2 red), row-major without padding.
    const std::uint8_t* Plane(int c) const {
        return m_planes.data() + static_cast<size_t>(c) * Width() * Height();
    }

    // The lane-parallel search's walk through this template (pixel order and
    // channel ranges), kept from the first search with a tolerance, since the
    // order affects only the speed, never the result.
    struct Walk {
        int tolerance = -1;
        std::vector<std::int32_t> index;  // template pixel of each step
        std::vector<std::uint8_t> plane;  // channel of each step
        std::vector<std::uint8_t> low;    // channel range of each step, repeated for wide loads
        std::vector<std::uint8_t> high;
    };
    Walk& CachedWalk() const { return m_walk; }

private:
    ImageBuffer m_image;
    std::vector<std::uint8_t> m_planes;
    mutable Walk m_walk;
};

// A rectangle of the snapshot in colour planes, black outside the snapshot,
// with spare black columns at the right so that wide loads never leave it.
// Several searches in one rectangle share one copy.
class PlanarRegion {
public:
    static constexpr int kSpareColumns = 128;

    PlanarRegion() = default;
    PlanarRegion(const ImageBuffer& snapshot, const PixelRect& rc);

    const PixelRect& Rect() const { return m_rc; }
    // Cut from a palette image: compared by exact colour only.
    bool IsPaletteImage() const { return m_bPalette; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int Stride() const { return m_nStride; }
    const std::uint8_t* Plane(int c) const {
        return m_planes.data() + static_cast<size_t>(c) * m_nStride * m_nHeight;
    }

private:
    PixelRect m_rc;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nStride = 0;
    bool m_bPalette = false;
    std::vector<std::uint8_t> m_planes;
};

// Which inner loop the searches run; all give the same results. The best
// one this processor runs is what the program uses; tests and benchmarks
// name others (an unavailable one runs as the best).
enum class PixelKernel { kScalar, kSse2, kAvx2 };
PixelKernel BestPixelKernel();
bool IsPixelKernelAvailable(PixelKernel kernel);

// budget: disagreeing pixels a candidate may have (0 = exact search).
// Returns whether a candidate passed; found is the centre of the first one in
// window coordinates and is left alone otherwise.
bool SearchRegion(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                  PixelPoint& found, PixelKernel kernel = BestPixelKernel());
// The time and memory of these depend on the part of rc near the snapshot,
// not on how far rc reaches beyond it.
bool FindBitmap(const ImageBuffer& snapshot, const SearchTemplate& tmpl, const PixelRect& rc,
                int tolerance, PixelPoint& found, PixelKernel kernel = BestPixelKernel());
bool FindBitmapFuzzy(const ImageBuffer& snapshot, const SearchTemplate& tmpl, const PixelRect& rc,
                     int tolerance, int percent, PixelPoint& found,
                     PixelKernel kernel = BestPixelKernel());

// The plain per-pixel search on a cut region, kept as the yardstick that the
// fast search must agree with.
bool FindBitmapReference(const ImageBuffer& region, const ImageBuffer& tmpl, int tolerance,
                         int budget, PixelPoint& topLeft);

// The candidate with the fewest disagreeing pixels (the first in search order
// on a tie), for people asking why a template was or was not found.
struct BestCandidate {
    bool valid = false;  // the template fits the region
    PixelPoint centre;   // window coordinates
    int mismatches = 0;
};
BestCandidate FindBestCandidate(const PlanarRegion& region, const SearchTemplate& tmpl,
                                int tolerance);


