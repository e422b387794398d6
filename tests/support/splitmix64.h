// SPDX-License-Identifier: MIT
// SplitMix64 for test fixtures of every layer, the rs tests too, which link nothing above the
// code: cheap to seed from any value and the same sequence on every platform, so a fixture drawn
// from it is the same everywhere.
#pragma once

#include <cstdint>

namespace testrandom {

// The Weyl step: 2^64 over the golden ratio, odd, so the state runs through all 2^64 values.
inline constexpr std::uint64_t GOLDEN_GAMMA = 0x9e3779b97f4a7c15ULL;

class splitmix64 {
  public:
    explicit constexpr splitmix64(std::uint64_t seed) noexcept : state_(seed) {}

    constexpr std::uint64_t next() noexcept {
        std::uint64_t z = (state_ += GOLDEN_GAMMA);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

  private:
    std::uint64_t state_;
};

}  // namespace testrandom
