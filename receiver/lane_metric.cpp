// SPDX-License-Identifier: MIT
#include "lane_metric.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "avx2.h"
#include "metric_bound.h"

#ifdef JT65_RECEIVER_AVX2
#include <immintrin.h>
#endif

namespace jt65::receiver {
namespace {

#ifdef JT65_RECEIVER_AVX2
[[gnu::target("avx2")]] double lane_metric_bound_avx2(double noise_spread, const share_table& share,
                                                      const byte_lanes& word,
                                                      const byte_lanes& strongest) noexcept {
    // Four positions a gather: row k starts 64 k doubles into the table. The 64th lane has no
    // row; the mask leaves it out (0) and it is never summed.
    alignas(32) std::array<double, 64> gathered;
    const double* base = share.front().data();
    const __m128i rows = _mm_setr_epi32(0, 64, 128, 192);
    const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    const __m256d all_but_last = _mm256_castsi256_pd(_mm256_setr_epi64x(-1, -1, -1, 0));
#pragma GCC unroll 16
    for (int c = 0; c < 16; ++c) {
        std::int32_t four;
        std::memcpy(&four, word.data() + 4 * c, sizeof four);
        const __m128i index = _mm_add_epi32(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(four)),
                                            _mm_add_epi32(rows, _mm_set1_epi32(256 * c)));
        // The masked form also because the plain one starts from a register the compiler calls
        // unset.
        _mm256_store_pd(gathered.data() + 4 * c,
                        _mm256_mask_i32gather_pd(_mm256_setzero_pd(), base, index,
                                                 c == 15 ? all_but_last : all, 8));
    }
    double total = 0.0;
#pragma GCC unroll 63
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        total += gathered[k];
    // The positions at their strongest tone, a bit each, the 64th left out.
    std::uint64_t at_strongest = 0;
    for (int half = 0; half < 2; ++half) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(word.data()) + half);
        const __m256i b =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(strongest.data()) + half);
        const auto bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, b)));
        at_strongest |= std::uint64_t{bits} << (32 * half);
    }
    at_strongest &= (std::uint64_t{1} << WORD_SYMBOLS) - 1;
    double best = 0.0;
    for (int taken = 0; taken < FREE_SYMBOLS && at_strongest != 0; ++taken) {
        best += gathered[std::countr_zero(at_strongest)];
        at_strongest &= at_strongest - 1;
    }
    return bound_of_sums(noise_spread, total, best);
}
#endif

}  // namespace

double lane_metric_bound_portable(double noise_spread, const share_table& share,
                                  const byte_lanes& word, const byte_lanes& strongest) noexcept {
    return metric_bound(
        noise_spread, [&](int k) { return share[k][word[k]]; },
        [&](int k) { return word[k] == strongest[k]; });
}

double lane_metric_bound(double noise_spread, const share_table& share, const byte_lanes& word,
                         const byte_lanes& strongest) noexcept {
#ifdef JT65_RECEIVER_AVX2
    if (has_avx2()) return lane_metric_bound_avx2(noise_spread, share, word, strongest);
#endif
    return lane_metric_bound_portable(noise_spread, share, word, strongest);
}

}  // namespace jt65::receiver
