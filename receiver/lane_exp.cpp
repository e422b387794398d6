// SPDX-License-Identifier: MIT
#include "lane_exp.h"

#include "avx2.h"
#include "jt65/rs/channel_code.h"

#ifdef JT65_RECEIVER_AVX2
#include <immintrin.h>
#endif

namespace jt65::receiver {
namespace {

using channel_code::FIELD;

#ifdef JT65_RECEIVER_AVX2
// A 64-entry table as four 16-entry look-ups, one per quarter, 32 lanes at a time: each shuffle
// reads the index's low four bits, and bits 4 and 5 of the index, shifted to the top of the byte
// where the blends look, pick the quarter.
struct table_quarters {
    __m256i quarter[4];
};

[[gnu::target("avx2")]] table_quarters quarters_of(const std::uint8_t* table) noexcept {
    table_quarters t;
    for (int q = 0; q < 4; ++q)
        t.quarter[q] = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(table) + q));
    return t;
}

[[gnu::target("avx2")]] __m256i look_up(const table_quarters& t, __m256i index) noexcept {
    // Shifted in 16-bit lanes: what crosses into the next byte lands below its top bit.
    const __m256i bit4 = _mm256_slli_epi16(index, 3);
    const __m256i bit5 = _mm256_slli_epi16(index, 2);
    const __m256i low = _mm256_blendv_epi8(_mm256_shuffle_epi8(t.quarter[0], index),
                                           _mm256_shuffle_epi8(t.quarter[1], index), bit4);
    const __m256i high = _mm256_blendv_epi8(_mm256_shuffle_epi8(t.quarter[2], index),
                                            _mm256_shuffle_epi8(t.quarter[3], index), bit4);
    return _mm256_blendv_epi8(low, high, bit5);
}

[[gnu::target("avx2")]] __m256i load_half(const byte_lanes& lanes, int half) noexcept {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes.data()) + half);
}

[[gnu::target("avx2")]] void xor_powers_avx2(std::span<const byte_lanes> logs,
                                             byte_lanes& out) noexcept {
    const table_quarters powers = quarters_of(FIELD.exp.data());
    for (int half = 0; half < 2; ++half) {
        __m256i sum = load_half(out, half);
        for (const byte_lanes& log : logs)
            sum = _mm256_xor_si256(sum, look_up(powers, load_half(log, half)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.data()) + half, sum);
    }
}

[[gnu::target("avx2")]] void field_logs_avx2(const byte_lanes& values, byte_lanes& logs) noexcept {
    const table_quarters table = quarters_of(FIELD.log.data());
    for (int half = 0; half < 2; ++half)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(logs.data()) + half,
                            look_up(table, load_half(values, half)));
}

#endif

}  // namespace

void xor_powers_portable(std::span<const byte_lanes> logs, byte_lanes& out) noexcept {
    for (const byte_lanes& log : logs)
        for (int k = 0; k < 64; ++k)
            out[k] ^= FIELD.exp[log[k]];
}

void field_logs_portable(const byte_lanes& values, byte_lanes& logs) noexcept {
    for (int k = 0; k < 64; ++k)
        logs[k] = FIELD.log[values[k] & 63];
}

void field_logs(const byte_lanes& values, byte_lanes& logs) noexcept {
#ifdef JT65_RECEIVER_AVX2
    if (has_avx2()) return field_logs_avx2(values, logs);
#endif
    field_logs_portable(values, logs);
}

void xor_powers(std::span<const byte_lanes> logs, byte_lanes& out) noexcept {
#ifdef JT65_RECEIVER_AVX2
    if (has_avx2()) return xor_powers_avx2(logs, out);
#endif
    xor_powers_portable(logs, out);
}

}  // namespace jt65::receiver
