// The lane-parallel search shared by the SSE2 and AVX2 kernels: one byte-wide
// lower-bound counter per candidate, a block of consecutive candidates of one
// row at a time, the block left as soon as every candidate in it is over
// budget, and the survivors checked in full. Included by exactly one source
// file per instruction set, after it has defined Vec and its operations. It
// works on a LaneJob and calls nothing inline that has external linkage.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_MSC_VER)
#include <intrin.h>
#endif

namespace {

constexpr int kCheckEvery = 4;

inline int LowestSetBit(std::uint64_t bits) {
#if defined(_MSC_VER)
    unsigned long index = 0;
    _BitScanForward64(&index, bits);
    return static_cast<int>(index);
#else
    return __builtin_ctzll(bits);
#endif
}

bool SearchLanes(const LaneJob& job, KernelMatch& match) {
    const int steps = job.steps;
    const std::uint8_t* const* at = job.at;
    const std::uint8_t* low = job.low;
    const std::uint8_t* high = job.high;
    const int stride = job.stride;
    const int candidates = job.candidates;
    const int rows = job.rows;
    const int budget = job.budget;
    const Vec limit = Splat(static_cast<std::uint8_t>(budget));
    const Vec one = Splat(1);
    const Vec zero = Splat(0);
    // Two neighbouring blocks at once share the loads of each step's range.
    // A byte v is out of [lo, hi] exactly when (v - lo) modulo 256 exceeds
    // hi - lo: below lo it wraps past 255 - lo, which is at least hi - lo.
    auto step = [&](Vec& a, Vec& b, int k, size_t base) {
        const Vec lo = Load(low + static_cast<size_t>(k) * kWalkSplat);
        const Vec span = SubSat(Load(high + static_cast<size_t>(k) * kWalkSplat), lo);
        const std::uint8_t* p = at[k] + base;
        a = AddSat(a, Min(SubSat(Sub(Load(p), lo), span), one));
        b = AddSat(b, Min(SubSat(Sub(Load(p + kLanes), lo), span), one));
    };
    auto aliveMask = [&](Vec a, Vec b) {
        return static_cast<std::uint64_t>(AliveMask(a, limit, zero)) |
               (static_cast<std::uint64_t>(AliveMask(b, limit, zero)) << kLanes);
    };
    // No candidate can be over budget before budget + 1 steps.
    const int firstCheck = budget + 1 < steps ? budget + 1 : steps;
    for (int y = 0; y < rows; ++y) {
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
                const int x = x0 + LowestSetBit(alive);
                if (CandidatePasses(*job.region, *job.tmpl, job.tolerance, budget, x, y)) {
                    match.x = x;
                    match.y = y;
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace
