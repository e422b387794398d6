// SPDX-License-Identifier: MIT
// An independent model of the transmit chain for tests: the code word by long division with
// shift-and-add field arithmetic, the interleaver and Gray code by their index and bit formulas.
// None of it calls the library.
#pragma once

#include <array>
#include <vector>

#include "support/gf64.h"

namespace reference {

using Channel = std::array<int, 63>;

// g(x) = (x + alpha^3)...(x + alpha^53), lowest coefficient first.
inline std::vector<int> generator() {
    std::vector<int> g = {1};
    for (int e = 3; e <= 53; ++e)
        g = gf64::poly_mul(g, {gf64::pow_alpha(e), 1});
    return g;
}

// Channel index j holds the coefficient of x^j of x^51 m(x) + (x^51 m(x) mod g(x)).
inline Channel encode(const std::array<int, 12>& symbols) {
    static const std::vector<int> g = generator();
    std::vector<int> rem(63, 0);
    for (int i = 0; i < 12; ++i)
        rem[51 + i] = symbols[i];
    for (int d = 62; d >= 51; --d) {  // g is monic: cancel x^d with c * x^(d-51) * g
        const int c = rem[d];
        if (c == 0) continue;
        for (int k = 0; k <= 51; ++k)
            rem[d - 51 + k] ^= gf64::mul(c, g[k]);
    }
    Channel word;
    for (int j = 0; j < 51; ++j)
        word[j] = rem[j];
    for (int i = 0; i < 12; ++i)
        word[51 + i] = symbols[i];
    return word;
}

// Input index k goes to output 9 (k mod 7) + k div 7.
inline Channel interleave(const Channel& in) {
    Channel out;
    for (int k = 0; k < 63; ++k)
        out[9 * (k % 7) + k / 7] = in[k];
    return out;
}

inline Channel deinterleave(const Channel& in) {
    Channel out;
    for (int k = 0; k < 63; ++k)
        out[k] = in[9 * (k % 7) + k / 7];
    return out;
}

inline Channel gray(const Channel& in) {
    Channel out;
    for (int i = 0; i < 63; ++i)
        out[i] = in[i] ^ (in[i] >> 1);
    return out;
}

// The value whose Gray code is g: the prefix XOR of its bits from the top.
inline Channel ungray(const Channel& in) {
    Channel out;
    for (int i = 0; i < 63; ++i) {
        int v = 0;
        for (int bit = 5; bit >= 0; --bit) {
            const int above = (v >> (bit + 1)) & 1;
            v |= (((in[i] >> bit) & 1) ^ above) << bit;
        }
        out[i] = v;
    }
    return out;
}

}  // namespace reference
