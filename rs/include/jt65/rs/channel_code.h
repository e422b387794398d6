// SPDX-License-Identifier: MIT
// The one Reed-Solomon code the channel uses, its constants derived from one another.
#pragma once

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

}  // namespace channel_code

// The channel code's codec, created on first use (thread-safe) and never released; null only
// when memory ran out.
[[nodiscard]] const rs_codec* rs_channel_codec() noexcept;
