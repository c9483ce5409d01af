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
    const Vec limit = Splat(static_cast<std::uint8_t>(job.budget));
    const Vec one = Splat(1);
    const Vec zero = Splat(0);
    // Two neighbouring blocks at once share the loads of each step's range.
    auto step = [&](Vec& a, Vec& b, int k, size_t base) {
        const Vec lo = Load(job.low + static_cast<size_t>(k) * kWalkSplat);
        const Vec hi = Load(job.high + static_cast<size_t>(k) * kWalkSplat);
        const std::uint8_t* p = job.at[k] + base;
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
    const int firstCheck = job.budget + 1 < steps ? job.budget + 1 : steps;
    for (int y = 0; y < job.rows; ++y) {
        for (int x0 = 0; x0 < job.candidates; x0 += 2 * kLanes) {
            const size_t base = static_cast<size_t>(y) * job.stride + x0;
            // Lanes past the last candidate start dead.
            Vec a = DeadLanes(job.candidates - x0);
            Vec b = DeadLanes(job.candidates - x0 - kLanes);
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
                if (CandidatePasses(*job.region, *job.tmpl, job.tolerance, job.budget, x, y)) {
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
