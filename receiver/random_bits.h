// SPDX-License-Identifier: MIT
// A small, fast generator for erasure patterns: the same seed gives the same bits everywhere.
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

    // Uniform on (0, 1): never 0, so its logarithm is finite.
    double uniform() noexcept { return (static_cast<double>(next() >> 11) + 0.5) * 0x1.0p-53; }

  private:
    std::uint64_t state_;
};

}  // namespace jt65::receiver
