#include "screen/press_check.h"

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

bool Near(int a, int b) {
    return std::abs(a - b) <= kPressPatchTolerance;
}

}  // namespace

PixelRect PressPatch(PixelPoint point) {
    return {point.x - kPressPatchRadius, point.y - kPressPatchRadius,
            point.x + kPressPatchRadius, point.y + kPressPatchRadius};
}

bool StillShows(const ImageBuffer& seen, const std::vector<PixelRect>& held,
                const ImageBuffer& now, PixelPoint point) {
    const PixelRect patch = PressPatch(point);
    int compared = 0;
    int differing = 0;
    for (int y = patch.top; y <= patch.bottom; ++y) {
        for (int x = patch.left; x <= patch.right; ++x) {
            if (x < 0 || y < 0 || x >= seen.GetWidth() || y >= seen.GetHeight() ||
                !Holds(held, x, y)) {
                continue;
            }
            const ColorRef a = seen.GetPixel(x, y);
            const ColorRef b = now.GetPixel(x - patch.left, y - patch.top);
            const bool same = Near(RedOf(a), RedOf(b)) &&
                              Near(GreenOf(a), GreenOf(b)) && Near(BlueOf(a), BlueOf(b));
            ++compared;
            if (!same) {
                if (x == point.x && y == point.y) {
                    return false;
                }
                ++differing;
            }
        }
    }
    return 2 * differing <= compared;
}

bool LandsOnItsCrystal(const ImageBuffer& seen, const CellList& cells, PixelPoint point) {
    for (const crystals& cell : cells) {
        if (std::abs(point.x - cell.posX) <= kHalfTarget &&
            std::abs(point.y - cell.posY) <= kHalfTarget) {
            return cell.HasCrystal() && CrystalColourOf(seen.GetPixel(point.x, point.y)) == cell.color;
        }
    }
    return true;
}
