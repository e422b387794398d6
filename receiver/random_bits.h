// SPDX-License-Identifier: MIT
// A small, fast generator for erasure patterns: same seed, same patterns on every platform.
#pragma once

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

    // A threshold t such that next() < t with probability p (0..1).
    static std::uint64_t threshold(double p) noexcept {
        if (!(p > 0.0)) return 0;
        if (p >= 1.0) return ~std::uint64_t{0};
        return static_cast<std::uint64_t>(p * 18446744073709551616.0);
    }

  private:
    std::uint64_t state_;
};

}  // namespace jt65::receiver
