// The template search with SSE2: 16 candidates at a time. SSE2 is part of
// every x86-64 processor, so this kernel needs no run-time check there. Also
// the check for AVX2, which must not be built for AVX2 itself.
#include "image/pixel_kernels.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#if defined(_MSC_VER)
#include <immintrin.h>
#include <intrin.h>
#endif

namespace {

using Vec = __m128i;
constexpr int kLanes = 16;

inline Vec Splat(std::uint8_t v) {
    return _mm_set1_epi8(static_cast<char>(v));
}
inline Vec Load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const Vec*>(p));
}
inline Vec Sub(Vec a, Vec b) {
    return _mm_sub_epi8(a, b);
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

#include "image/pixel_kernels_x86.h"

bool CpuHasSse2() {
    return true;
}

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

bool SearchSse2(const LaneJob& job, KernelMatch& match) {
    return SearchLanes(job, match);
}

#else

bool CpuHasSse2() {
    return false;
}

bool CpuHasAvx2() {
    return false;
}

bool SearchSse2(const LaneJob& job, KernelMatch& match) {
    return SearchScalar(*job.region, *job.tmpl, job.tolerance, job.budget, match);
}

#endif
