// SPDX-License-Identifier: MIT
// GF(64) of the channel code in log form, for the receiver's own linear algebra.
#pragma once

#include <array>
#include <cstdint>

#include "jt65/rs/channel_code.h"

namespace jt65::receiver::gf64 {

inline constexpr int ORDER = channel_code::N;  // 63: the multiplicative group
inline constexpr int LOG_ZERO = ORDER;         // log of 0, never fed to exp

// exp[i] = alpha^(i mod 63) for i below 4 * 63, so sums of up to four logs need no reduction;
// 0 from ZERO_FROM on, so an exponent raised by ZERO_FROM stands for the value 0.
inline constexpr int ZERO_FROM = 4 * ORDER;
inline constexpr std::array<std::uint8_t, 2 * ZERO_FROM> exp = [] {
    std::array<std::uint8_t, 2 * ZERO_FROM> table{};
    int x = 1;
    for (int i = 0; i < ORDER; ++i) {
        for (int r = 0; r < 4; ++r)
            table[i + r * ORDER] = static_cast<std::uint8_t>(x);
        x <<= 1;
        if (x >> channel_code::SYMBOL_BITS) x ^= channel_code::FIELD_POLY;
    }
    return table;
}();

inline constexpr std::array<std::uint8_t, ORDER + 1> log = [] {
    std::array<std::uint8_t, ORDER + 1> table{};
    table[0] = LOG_ZERO;
    for (int i = 0; i < ORDER; ++i)
        table[exp[i]] = static_cast<std::uint8_t>(i);
    return table;
}();

// i mod 63 for i below 4 * 63.
inline constexpr std::array<std::uint8_t, 4 * ORDER> reduce = [] {
    std::array<std::uint8_t, 4 * ORDER> table{};
    for (int i = 0; i < 4 * ORDER; ++i)
        table[i] = static_cast<std::uint8_t>(i % ORDER);
    return table;
}();

static_assert(exp[ORDER] == 1 && exp[1] == 2 && log[1] == 0);

}  // namespace jt65::receiver::gf64
