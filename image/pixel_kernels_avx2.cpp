// The template search with AVX2: 32 candidates at a time. This file alone is
// compiled for AVX2; it runs only when the processor and the system have it,
// which CpuHasAvx2 (built for the base set) tells. Nothing but SearchAvx2 may
// leave this object: see LaneJob.
#include "image/pixel_kernels.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

namespace {

using Vec = __m256i;
constexpr int kLanes = 32;

inline Vec Splat(std::uint8_t v) {
    return _mm256_set1_epi8(static_cast<char>(v));
}
inline Vec Load(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p));
}
inline Vec Sub(Vec a, Vec b) {
    return _mm256_sub_epi8(a, b);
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
    // An unaligned load: the Windows stack is aligned to 16 bytes only.
    std::uint8_t lanes[kLanes];
    for (int i = 0; i < kLanes; ++i) {
        lanes[i] = i < live ? 0 : 255;
    }
    return _mm256_loadu_si256(reinterpret_cast<const Vec*>(lanes));
}

}  // namespace

#include "image/pixel_kernels_x86.h"

bool SearchAvx2(const LaneJob& job, KernelMatch& match) {
    return SearchLanes(job, match);
}

#else

bool SearchAvx2(const LaneJob& job, KernelMatch& match) {
    return SearchScalar(*job.region, *job.tmpl, job.tolerance, job.budget, match);
}

#endif
