// The lane-parallel search shared by the SSE2 and AVX2 kernels: one byte-wide
// lower-bound counter per candidate, a block of consecutive candidates of one
// row at a time, the block left as soon as every candidate in it is over
// budget, and the survivors checked in full. Included by exactly one source
// file per instruction set, after it has defined Vec and its operations.
#pragma once

#include <algorithm>
#include <bit>
#include <vector>

namespace {

constexpr int kCheckEvery = 4;

bool SearchLanes(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                 KernelMatch& match) {
    const SearchTemplate::Walk& walk = PlanWalk(region, tmpl, tolerance);
    const int steps = static_cast<int>(walk.index.size());
    const int stride = region.Stride();
    const int w = tmpl.Width();
    const int candidates = region.Width() - w + 1;
    std::vector<const std::uint8_t*> at(static_cast<size_t>(steps));
    for (int k = 0; k < steps; ++k) {
        at[k] = region.Plane(walk.plane[k]) + (walk.index[k] / w) * stride + walk.index[k] % w;
    }
    const std::uint8_t* low = walk.low.data();
    const std::uint8_t* high = walk.high.data();
    const Vec limit = Splat(static_cast<std::uint8_t>(budget));
    const Vec one = Splat(1);
    const Vec zero = Splat(0);
    // Two neighbouring blocks at once share the loads of each step's range.
    auto step = [&](Vec& a, Vec& b, int k, size_t base) {
        const Vec lo = Load(low + static_cast<size_t>(k) * kWalkSplat);
        const Vec hi = Load(high + static_cast<size_t>(k) * kWalkSplat);
        const std::uint8_t* p = at[k] + base;
        const Vec va = Load(p);
        const Vec vb = Load(p + kLanes);
        a = AddSat(a, Min(Or(SubSat(va, hi), SubSat(lo, va)), one));
        b = AddSat(b, Min(Or(SubSat(vb, hi), SubSat(lo, vb)), one));
    };
    auto aliveMask = [&](Vec a, Vec b) {
        return static_cast<std::uint64_t>(AliveMask(a, limit, zero)) |
               (static_cast<std::uint64_t>(AliveMask(b, limit, zero)) << kLanes);
    };
    // No candidate can be over budget before budget + 1 steps.
    const int firstCheck = std::min(budget + 1, steps);
    for (int y = 0; y <= region.Height() - tmpl.Height(); ++y) {
        for (int x0 = 0; x0 < candidates; x0 += 2 * kLanes) {
            const size_t base = static_cast<size_t>(y) * stride + x0;
            // Lanes past the last candidate start dead.
            Vec a = DeadLanes(candidates - x0);
            Vec b = DeadLanes(candidates - x0 - kLanes);
            int k = 0;
            for (; k < firstCheck; ++k) {
                step(a, b, k, base);
            }
            std::uint64_t alive = aliveMask(a, b);
            while (alive != 0 && k + kCheckEvery <= steps) {
                step(a, b, k, base);
                step(a, b, k + 1, base);
                step(a, b, k + 2, base);
                step(a, b, k + 3, base);
                k += kCheckEvery;
                alive = aliveMask(a, b);
            }
            for (; alive != 0 && k < steps; ++k) {
                step(a, b, k, base);
            }
            for (alive = aliveMask(a, b); alive != 0; alive &= alive - 1) {
                const int x = x0 + std::countr_zero(alive);
                if (CandidatePasses(region, tmpl, tolerance, budget, x, y)) {
                    match = {x, y};
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace
