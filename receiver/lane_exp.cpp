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
// Four 16-entry look-ups, one per quarter of the table, 32 lanes at a time. For quarter q the
// exponent less 16q, plus 0x70 with unsigned saturation, keeps its low four bits where it lies in
// that quarter and sets the top bit elsewhere (a negative difference saturates to 0xff), which
// makes the shuffle give 0 there; the four results are disjoint.
[[gnu::target("avx2")]] void xor_powers_avx2(std::span<const byte_lanes> logs,
                                             byte_lanes& out) noexcept {
    const auto* table = reinterpret_cast<const __m128i*>(FIELD.exp.data());
    __m256i quarter[4];
    __m256i offset[4];
    for (int q = 0; q < 4; ++q) {
        quarter[q] = _mm256_broadcastsi128_si256(_mm_loadu_si128(table + q));
        offset[q] = _mm256_set1_epi8(static_cast<char>(16 * q));
    }
    const __m256i bias = _mm256_set1_epi8(0x70);
    for (int c = 0; c < 2; ++c) {
        auto* target = reinterpret_cast<__m256i*>(out.data()) + c;
        __m256i sum = _mm256_loadu_si256(target);
        for (const byte_lanes& log : logs) {
            const __m256i e = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(log.data()) + c);
            for (int q = 0; q < 4; ++q) {
                const __m256i index = _mm256_adds_epu8(_mm256_sub_epi8(e, offset[q]), bias);
                sum = _mm256_xor_si256(sum, _mm256_shuffle_epi8(quarter[q], index));
            }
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
