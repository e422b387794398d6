// SPDX-License-Identifier: MIT
// The decode of a word with 51 erasures: no locator, the code word through the twelve trusted
// symbols. Private to the rs library.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "fast_code.h"
#include "field_lanes.h"

namespace information_set_code {

using fast_code::K;
using fast_code::Lanes;
using fast_code::N;
using fast_code::PARITY;
using fast_code::SMALL;

// Logs of x^10 and x^-9 for x = alpha^(m + 1): the information set's weights.
constexpr std::array<std::uint8_t, 64> powers_of_root(int power) {
    std::array<std::uint8_t, 64> p{};
    for (int m = 0; m < N; ++m)
        p[m] = static_cast<std::uint8_t>(((power * (m + 1)) % N + N) % N);
    return p;
}
inline constexpr auto TENTH_POWER = powers_of_root(10);
alignas(64) inline constexpr auto MINUS_NINTH_POWER = powers_of_root(-9);

// With 51 erasures the other twelve symbols are an information set, and the decoder's
// answer (the erasures distinct) is the one code word through them. A code word's spectrum
// vanishes at the code's 51 roots, so its symbol at codec index m is x^-9 f(x) at
// x = alpha^(m + 1) for a polynomial f of degree < 12: Lagrange's barycentric form over the
// trusted places P(x) = prod (x + x_t) gives it at every erased place at once,
// f(x) = P(x) sum a_t / (x + x_t), with a_t = r_t x_t^9 / P'(x_t) = r_t x_t^10 / odd(x_t).
template <class L>
[[gnu::always_inline]] inline int information_set(const rs_fast_tables& t, const int channel[],
                                                  const Lanes& word, std::uint64_t erased,
                                                  rs_fast_fix& fix) {
    using V = typename L::V;
    const std::uint64_t trusted = ~erased & ((std::uint64_t{1} << N) - 1);
    V p = L::load(field_lanes::one());
    for (std::uint64_t left = trusted; left != 0; left &= left - 1)
        p = L::plus(L::times_x(p), L::scale(p, SMALL.exp[std::countr_zero(left) + 1]));
    Lanes coefficients;
    L::store(coefficients, p);
    V even = L::load(t.power[0][coefficients.v()[0]]);
    V odd = L::load(t.power[1][coefficients.v()[1]]);
#pragma GCC unroll 6
    for (int k = 2; k <= K; k += 2) {
        even = L::plus(even, L::load(t.power[k][coefficients.v()[k]]));
        if (k < K) odd = L::plus(odd, L::load(t.power[k + 1][coefficients.v()[k + 1]]));
    }
    Lanes odd_at;
    L::store(odd_at, odd);
    V sum = L::load(Lanes{});
    for (std::uint64_t left = trusted; left != 0; left &= left - 1) {
        const int m = std::countr_zero(left);
        const int r = channel[N - 1 - m];
        if (r == 0) continue;
        const int a = SMALL.exp[SMALL.log[r] + TENTH_POWER[m] + N - SMALL.log[odd_at.v()[m]]];
        sum = L::plus(sum, L::scale(L::load(t.reciprocal[m]), a));
    }
    // c = x^-9 P S in logs, zero where S is.
    const V root_power = L::load_bytes(MINUS_NINTH_POWER.data());
    const V at_roots =
        L::and_not(L::lookup(field_lanes::LANE_EXP.at,
                             L::add_mod(L::lookup(field_lanes::LANE_LOG.at, L::plus(even, odd)),
                                        L::lookup(field_lanes::LANE_LOG.at, sum), root_power)),
                   L::zero_lanes(sum));
    L::store(fix.value, L::masked(L::plus(L::reversed(at_roots), L::load(word)),
                                  L::lanes_of(fast_code::mirrored(erased))));
    fix.positions = erased;
    return PARITY;
}

}  // namespace information_set_code
