// SPDX-License-Identifier: MIT
// A small, fast generator for the soft search: the same seed gives the same bits everywhere.
#pragma once

#include <bit>
#include <cstdint>

namespace jt65::receiver {

// Four lanes at a time: SSE2 on x86-64, NEON on ARM, plain code elsewhere.
using four_floats = float __attribute__((vector_size(16)));
using four_words = std::uint32_t __attribute__((vector_size(16)));
using four_ints = std::int32_t __attribute__((vector_size(16)));

// splitmix64: passes the usual statistical batteries and seeds from any 64-bit value.
class random_bits {
  public:
    explicit random_bits(std::uint64_t seed) noexcept : state_(seed) {}

    std::uint64_t next() noexcept {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Four exponential variates of mean 1 from the next 128 bits, in single precision: 23 bits
    // each make u = (n + 1/2) 2^-23, exact and never 0 or 1, and -ln u comes from u = m 2^e with
    // m in [1, 2) and ln m = 2 atanh((m - 1) / (m + 1)) by its series, within 2e-6 + 1e-6 (-ln u)
    // (the series' tail and the rounding of single precision).
    four_floats exponentials() noexcept {
        const std::uint64_t a = next();
        const std::uint64_t b = next();
        const four_words raw{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                             static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
        const four_floats u = (__builtin_convertvector(raw >> 9, four_floats) + 0.5f) * 0x1.0p-23f;
        const auto bits = std::bit_cast<four_words>(u);
        const four_floats e =
            __builtin_convertvector(std::bit_cast<four_ints>(bits >> 23) - 127, four_floats);
        const four_floats m = std::bit_cast<four_floats>((bits & 0x007f'ffffU) | 0x3f80'0000U);
        const four_floats t = (m - 1.0f) / (m + 1.0f);
        const four_floats t2 = t * t;
        const four_floats ln_m =
            2.0f * t * (1.0f + t2 * (1.0f / 3 + t2 * (1.0f / 5 + t2 * (1.0f / 7 + t2 / 9))));
        return -(e * 0.69314718f + ln_m);
    }

  private:
    std::uint64_t state_;
};
}  // namespace jt65::receiver
