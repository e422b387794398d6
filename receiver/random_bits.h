// SPDX-License-Identifier: MIT
// A small, fast generator for the soft search: the same seed gives the same bits everywhere.
#pragma once

#include <bit>
#include <cstdint>

namespace jt65::receiver {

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

    // Uniform on (0, 1): never 0, so its logarithm is finite.
    double uniform() noexcept { return (static_cast<double>(next() >> 11) + 0.5) * 0x1.0p-53; }

    // -ln(uniform()) of the same bits, without the library logarithm (a draw takes 63 of
    // these): u = m 2^e with m in [1, 2), and ln m = 2 atanh((m - 1) / (m + 1)) by its series,
    // within 1e-6.
    double exponential() noexcept {
        const auto bits = std::bit_cast<std::uint64_t>(uniform());
        const int e = static_cast<int>(bits >> 52) - 1023;
        const double m = std::bit_cast<double>((bits & MANTISSA) | ONE);
        const double t = (m - 1.0) / (m + 1.0);
        const double t2 = t * t;
        const double ln_m =
            2.0 * t * (1.0 + t2 * (1.0 / 3 + t2 * (1.0 / 5 + t2 * (1.0 / 7 + t2 / 9))));
        return -(e * LN2 + ln_m);
    }

  private:
    static constexpr std::uint64_t MANTISSA = 0x000f'ffff'ffff'ffffULL;
    static constexpr std::uint64_t ONE = 0x3ff0'0000'0000'0000ULL;  // the bits of 1.0
    static constexpr double LN2 = 0.69314718055994530942;

    std::uint64_t state_;
};

}  // namespace jt65::receiver
