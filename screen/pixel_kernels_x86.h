// The lane-parallel search shared by the SSE2 and AVX2 kernels: one byte-wide
// mismatch counter per candidate, a block of consecutive candidates of one row
// at a time, the block left as soon as every candidate in it is over budget.
// Included by exactly one source file per instruction set, after it has
// defined Vec and its operations.
#pragma once

#include <bit>

namespace {

bool SearchLanes(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                 KernelMatch& match) {
    const int w = tmpl.Width();
    const int h = tmpl.Height();
    const int stride = region.Stride();
    const int candidates = region.Width() - w + 1;
    const std::uint8_t* planes[3] = {region.Plane(0), region.Plane(1), region.Plane(2)};
    const std::uint8_t* tplanes[3] = {tmpl.Plane(0), tmpl.Plane(1), tmpl.Plane(2)};
    const Vec tol = Splat(static_cast<std::uint8_t>(tolerance));
    const Vec limit = Splat(static_cast<std::uint8_t>(budget));
    const Vec one = Splat(1);
    const Vec zero = Splat(0);
    for (int y = 0; y <= region.Height() - h; ++y) {
        for (int x0 = 0; x0 < candidates; x0 += kLanes) {
            // Lanes past the last candidate start dead.
            Vec counts = DeadLanes(candidates - x0);
            bool allDead = false;
            for (int ty = 0; ty < h && !allDead; ++ty) {
                const size_t rowAt = static_cast<size_t>(y + ty) * stride + x0;
                const size_t trow = static_cast<size_t>(ty) * w;
                for (int tx = 0; tx < w; ++tx) {
                    Vec over = zero;
                    for (int c = 0; c < 3; ++c) {
                        const Vec v = Load(planes[c] + rowAt + tx);
                        const Vec t = Splat(tplanes[c][trow + tx]);
                        over = Or(over, SubSat(AbsDiff(v, t), tol));
                    }
                    counts = AddSat(counts, AndNot(Equal(over, zero), one));
                    if (AliveMask(counts, limit, zero) == 0) {
                        allDead = true;
                        break;
                    }
                }
            }
            if (allDead) {
                continue;
            }
            const unsigned alive = AliveMask(counts, limit, zero);
            if (alive != 0) {
                match = {x0 + std::countr_zero(alive), y};
                return true;
            }
        }
    }
    return false;
}

}  // namespace
