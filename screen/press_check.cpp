#include "screen/press_check.h"

#include <algorithm>
#include <cstdlib>

#include "screen/mouse_input.h"
#include "screen/screen_reader.h"

namespace {

bool Holds(const std::vector<PixelRect>& held, int x, int y) {
    if (held.empty()) {
        return true;
    }
    for (const PixelRect& rc : held) {
        if (x >= rc.left && x <= rc.right && y >= rc.top && y <= rc.bottom) {
            return true;
        }
    }
    return false;
}

struct PatchCount {
    int compared = 0;
    int differing = 0;
    bool pointDiffers = false;
};

PatchCount ComparePatch(const ImageBuffer& seen, const std::vector<PixelRect>& held,
                        const ImageBuffer& now, PixelPoint point, int tolerance) {
    const PixelRect patch = PressPatch(point);
    PatchCount count;
    for (int y = patch.top; y <= patch.bottom; ++y) {
        for (int x = patch.left; x <= patch.right; ++x) {
            if (x < 0 || y < 0 || x >= seen.GetWidth() || y >= seen.GetHeight() ||
                !Holds(held, x, y)) {
                continue;
            }
            ++count.compared;
            if (!ColoursNear(seen.GetPixel(x, y), now.GetPixel(x - patch.left, y - patch.top),
                             tolerance)) {
                ++count.differing;
                count.pointDiffers = count.pointDiffers || (x == point.x && y == point.y);
            }
        }
    }
    return count;
}

// Whether the pixels of the cell's colour in its box lie on every side of point.
bool AmongItsColour(const ImageBuffer& seen, const crystals& cell, PixelPoint point) {
    const PixelRect box = CellBoxAt({cell.posX, cell.posY});
    bool left = false, right = false, above = false, below = false;
    for (int y = std::max(box.top, 0); y <= box.bottom && y < seen.GetHeight(); ++y) {
        for (int x = std::max(box.left, 0); x <= box.right && x < seen.GetWidth(); ++x) {
            if (CrystalColourOf(seen.GetPixel(x, y)) != cell.color) {
                continue;
            }
            left = left || x <= point.x;
            right = right || x >= point.x;
            above = above || y <= point.y;
            below = below || y >= point.y;
        }
    }
    return left && right && above && below;
}

}  // namespace

PixelRect PressPatch(PixelPoint point) {
    return {point.x - kPressPatchRadius, point.y - kPressPatchRadius,
            point.x + kPressPatchRadius, point.y + kPressPatchRadius};
}

bool StillShows(const ImageBuffer& seen, const std::vector<PixelRect>& held,
                const ImageBuffer& now, PixelPoint point) {
    const PatchCount c = ComparePatch(seen, held, now, point, kPressPatchTolerance);
    return !c.pointDiffers && 2 * c.differing <= c.compared;
}

bool StillShowsUnderCursor(const ImageBuffer& seen, const std::vector<PixelRect>& held,
                           const ImageBuffer& now, PixelPoint point) {
    const PatchCount c = ComparePatch(seen, held, now, point, kPressPatchRoughTolerance);
    return c.compared == 0 || 4 * c.differing < 3 * c.compared;
}

bool LandsOnItsCrystal(const ImageBuffer& seen, const CellList& cells, PixelPoint point) {
    for (const crystals& cell : cells) {
        if (std::abs(point.x - cell.posX) <= kHalfTarget &&
            std::abs(point.y - cell.posY) <= kHalfTarget) {
            return cell.HasCrystal() && AmongItsColour(seen, cell, point);
        }
    }
    return true;
}
