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
// Four 16-entry look-ups, one per quarter of the table, and the exponent's top bits pick one.
[[gnu::target("ssse3")]] void xor_powers_ssse3(const byte_lanes& log, byte_lanes& out) noexcept {
    const auto* table = reinterpret_cast<const __m128i*>(FIELD.exp.data());
    const __m128i q0 = _mm_loadu_si128(table), q1 = _mm_loadu_si128(table + 1);
    const __m128i q2 = _mm_loadu_si128(table + 2), q3 = _mm_loadu_si128(table + 3);
    for (int c = 0; c < 4; ++c) {
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(log.data()) + c);
        const __m128i low = _mm_and_si128(e, _mm_set1_epi8(15));
        __m128i r = _mm_shuffle_epi8(q0, low);
        const __m128i above15 = _mm_cmpgt_epi8(e, _mm_set1_epi8(15));
        const __m128i above31 = _mm_cmpgt_epi8(e, _mm_set1_epi8(31));
        const __m128i above47 = _mm_cmpgt_epi8(e, _mm_set1_epi8(47));
        r = _mm_or_si128(_mm_andnot_si128(above15, r),
                         _mm_and_si128(above15, _mm_shuffle_epi8(q1, low)));
        r = _mm_or_si128(_mm_andnot_si128(above31, r),
                         _mm_and_si128(above31, _mm_shuffle_epi8(q2, low)));
        r = _mm_or_si128(_mm_andnot_si128(above47, r),
                         _mm_and_si128(above47, _mm_shuffle_epi8(q3, low)));
        auto* target = reinterpret_cast<__m128i*>(out.data()) + c;
        _mm_storeu_si128(target, _mm_xor_si128(_mm_loadu_si128(target), r));
    }
}

bool has_ssse3() noexcept {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

}  // namespace

void xor_powers_portable(const byte_lanes& log, byte_lanes& out) noexcept {
    for (int k = 0; k < 64; ++k)
        out[k] ^= FIELD.exp[log[k]];
}

void xor_powers(const byte_lanes& log, byte_lanes& out) noexcept {
#ifdef JT65_LANE_SHUFFLES
    if (has_ssse3()) {
        xor_powers_ssse3(log, out);
        return;
    }
#endif
    xor_powers_portable(log, out);
}

}  // namespace jt65::receiver
