// The template search with AVX2: 32 candidates at a time. This file alone is
// compiled for AVX2; it runs only when the processor and the system have it.
#include "screen/pixel_kernels.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#if defined(_MSC_VER)
#include <intrin.h>
#endif

namespace {

using Vec = __m256i;
constexpr int kLanes = 32;

inline Vec Splat(std::uint8_t v) {
    return _mm256_set1_epi8(static_cast<char>(v));
}
inline Vec Load(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p));
}
inline Vec Or(Vec a, Vec b) {
    return _mm256_or_si256(a, b);
}
inline Vec SubSat(Vec a, Vec b) {
    return _mm256_subs_epu8(a, b);
}
inline Vec AddSat(Vec a, Vec b) {
    return _mm256_adds_epu8(a, b);
}
inline Vec Min(Vec a, Vec b) {
    return _mm256_min_epu8(a, b);
}
inline unsigned AliveMask(Vec counts, Vec limit, Vec zero) {
    return static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_subs_epu8(counts, limit), zero)));
}
inline Vec DeadLanes(int live) {
    // live may be zero or negative for a block wholly past the last candidate.
    alignas(32) std::uint8_t lanes[kLanes];
    for (int i = 0; i < kLanes; ++i) {
        lanes[i] = i < live ? 0 : 255;
    }
    return _mm256_load_si256(reinterpret_cast<const Vec*>(lanes));
}

}  // namespace

#include "screen/pixel_kernels_x86.h"

bool CpuHasAvx2() {
#if defined(_MSC_VER)
    int regs[4];
    __cpuid(regs, 1);
    const bool osSavesAvx = (regs[2] & (1 << 27)) != 0 && (_xgetbv(0) & 6) == 6;
    __cpuidex(regs, 7, 0);
    return osSavesAvx && (regs[1] & (1 << 5)) != 0;
#else
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#endif
}

bool SearchAvx2(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                KernelMatch& match) {
    return SearchLanes(region, tmpl, tolerance, budget, match);
}

#else

bool CpuHasAvx2() {
    return false;
}

bool SearchAvx2(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                KernelMatch& match) {
    return SearchScalar(region, tmpl, tolerance, budget, match);
}

#endif
