// SPDX-License-Identifier: MIT
// The one Reed-Solomon code the channel uses, its constants derived from one another.
#pragma once

#include <array>
#include <cstdint>

#include "jt65/rs/codec.h"

namespace channel_code {

inline constexpr int SYMBOL_BITS = 6;
inline constexpr int FIELD_POLY = 0x43;           // x^6 + x + 1
inline constexpr int N = (1 << SYMBOL_BITS) - 1;  // symbols per word
inline constexpr int K = 12;                      // message symbols
inline constexpr int PARITY = N - K;
inline constexpr int T = PARITY / 2;  // errors corrected without erasures: 2e + f <= PARITY
inline constexpr int FIRST_ROOT = 3;
inline constexpr int ROOT_STEP = 1;
inline constexpr int MAX_SYMBOL = N;  // largest symbol value; also the log of zero
inline constexpr int LAST_INDEX = N - 1;

static_assert(N == 63 && PARITY == 51 && T == 25);
static_assert(2 * T <= N - K, "each error costs two syndromes");
static_assert((FIELD_POLY >> SYMBOL_BITS) == 1, "the field polynomial has degree SYMBOL_BITS");
static_assert(PARITY < N, "the roots are distinct powers of alpha");

// GF(64) in log form, with a marker for zero that no sum of two logs can reach, and an exponent
// table long enough for sums of up to three reduced logs: no reduction, no test for zero.
inline constexpr int LOG_ZERO = 192;

struct field_tables {
    std::array<std::uint8_t, 512> exp{};    // alpha^(i mod 63) below LOG_ZERO, 0 from there on
    std::array<std::uint8_t, N + 1> log{};  // log[0] = LOG_ZERO
};

constexpr field_tables make_field_tables() {
    field_tables t;
    int reg = 1;
    for (int i = 0; i < N; ++i) {
        t.log[reg] = static_cast<std::uint8_t>(i);
        for (int e = i; e < LOG_ZERO; e += N)
            t.exp[e] = static_cast<std::uint8_t>(reg);
        reg <<= 1;
        if (reg & (1 << SYMBOL_BITS)) reg ^= FIELD_POLY;
    }
    t.log[0] = LOG_ZERO;
    return t;
}

inline constexpr field_tables FIELD = make_field_tables();
static_assert(FIELD.exp[0] == 1 && FIELD.exp[6] == 3 && FIELD.exp[62] == 33 && FIELD.exp[63] == 1);
static_assert(FIELD.log[63] == 58 && FIELD.exp[LOG_ZERO] == 0);

}  // namespace channel_code

// The channel code's codec, created on first use (thread-safe) and never released; null only
// when memory ran out.
[[nodiscard]] const rs_codec* rs_channel_codec() noexcept;
