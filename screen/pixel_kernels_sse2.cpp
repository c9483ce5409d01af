// The template search with SSE2: 16 candidates at a time. SSE2 is part of
// every x86-64 processor, so this kernel needs no run-time check there.
#include "screen/pixel_kernels.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>

namespace {

using Vec = __m128i;
constexpr int kLanes = 16;

inline Vec Splat(std::uint8_t v) {
    return _mm_set1_epi8(static_cast<char>(v));
}
inline Vec Load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const Vec*>(p));
}
inline Vec Or(Vec a, Vec b) {
    return _mm_or_si128(a, b);
}
inline Vec SubSat(Vec a, Vec b) {
    return _mm_subs_epu8(a, b);
}
inline Vec AddSat(Vec a, Vec b) {
    return _mm_adds_epu8(a, b);
}
inline Vec Min(Vec a, Vec b) {
    return _mm_min_epu8(a, b);
}
// One bit per lane whose count is still within the limit.
inline unsigned AliveMask(Vec counts, Vec limit, Vec zero) {
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(counts, limit), zero)));
}
inline Vec DeadLanes(int live) {
    // live may be zero or negative for a block wholly past the last candidate.
    alignas(16) std::uint8_t lanes[kLanes];
    for (int i = 0; i < kLanes; ++i) {
        lanes[i] = i < live ? 0 : 255;
    }
    return _mm_load_si128(reinterpret_cast<const Vec*>(lanes));
}

}  // namespace

#include "screen/pixel_kernels_x86.h"

bool CpuHasSse2() {
    return true;
}

bool SearchSse2(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                KernelMatch& match) {
    return SearchLanes(region, tmpl, tolerance, budget, match);
}

#else

bool CpuHasSse2() {
    return false;
}

bool SearchSse2(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                KernelMatch& match) {
    return SearchScalar(region, tmpl, tolerance, budget, match);
}

#endif
