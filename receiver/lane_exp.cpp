// SPDX-License-Identifier: MIT
#include "lane_exp.h"

#include "jt65/rs/channel_code.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define JT65_LANE_SHUFFLES 1
#endif

namespace jt65::receiver {
namespace {

using channel_code::FIELD;

#ifdef JT65_LANE_SHUFFLES
// Four 16-entry look-ups, one per quarter of the table, 32 lanes at a time: each shuffle reads
// the exponent's low four bits, and bits 4 and 5 of the exponent, shifted to the top of the byte
// where the blends look, pick the quarter.
[[gnu::target("avx2")]] void xor_powers_avx2(std::span<const byte_lanes> logs,
                                             byte_lanes& out) noexcept {
    const auto* table = reinterpret_cast<const __m128i*>(FIELD.exp.data());
    __m256i quarter[4];
    for (int q = 0; q < 4; ++q)
        quarter[q] = _mm256_broadcastsi128_si256(_mm_loadu_si128(table + q));
    for (int c = 0; c < 2; ++c) {
        auto* target = reinterpret_cast<__m256i*>(out.data()) + c;
        __m256i sum = _mm256_loadu_si256(target);
        for (const byte_lanes& log : logs) {
            const __m256i e = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(log.data()) + c);
            // Shifted in 16-bit lanes: what crosses into the next byte lands below its top bit.
            const __m256i bit4 = _mm256_slli_epi16(e, 3);
            const __m256i bit5 = _mm256_slli_epi16(e, 2);
            const __m256i low = _mm256_blendv_epi8(_mm256_shuffle_epi8(quarter[0], e),
                                                   _mm256_shuffle_epi8(quarter[1], e), bit4);
            const __m256i high = _mm256_blendv_epi8(_mm256_shuffle_epi8(quarter[2], e),
                                                    _mm256_shuffle_epi8(quarter[3], e), bit4);
            sum = _mm256_xor_si256(sum, _mm256_blendv_epi8(low, high, bit5));
        }
        _mm256_storeu_si256(target, sum);
    }
}

bool has_avx2() noexcept {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

void xor_powers_portable(std::span<const byte_lanes> logs, byte_lanes& out) noexcept {
    for (const byte_lanes& log : logs)
        for (int k = 0; k < 64; ++k)
            out[k] ^= FIELD.exp[log[k]];
}

void xor_powers(std::span<const byte_lanes> logs, byte_lanes& out) noexcept {
#ifdef JT65_LANE_SHUFFLES
    if (has_avx2()) {
        xor_powers_avx2(logs, out);
        return;
    }
#endif
    xor_powers_portable(logs, out);
}

}  // namespace jt65::receiver
