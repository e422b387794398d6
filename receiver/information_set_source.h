// SPDX-License-Identifier: MIT
// The random information sets of the soft search, drawn from the reliabilities.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "information_set.h"
#include "jt65/receiver/word.h"
#include "random_bits.h"

namespace jt65::receiver {

// Weighted sampling without replacement: each symbol draws an exponential divided by its weight,
// and the twelve smallest draws are kept; a symbol weighs (odds for its hard decision)^sharpness.
class information_set_source {
  public:
    // doubt: decision_doubt of the word.
    information_set_source(const std::array<double, WORD_SYMBOLS>& doubt, double sharpness,
                           std::uint64_t seed) noexcept;

    // Twelve distinct positions, the smallest draw first.
    std::span<const int, INFORMATION_SET> next() noexcept;

  private:
    // next() built for AVX2 and for any processor.
    std::span<const int, INFORMATION_SET> next_avx2() noexcept;
    std::span<const int, INFORMATION_SET> next_portable() noexcept;
    std::span<const int, INFORMATION_SET> next_lanes() noexcept;

    static constexpr int LANES = 64;  // the word's 63 positions and one that is never drawn
    static constexpr int WIDTH = sizeof(eight_floats) / sizeof(float);

    random_bits bits_;
    std::array<eight_floats, LANES / WIDTH> scale_{};  // 1 / weight, the largest 1
    std::array<int, INFORMATION_SET> kept_{};
};

}  // namespace jt65::receiver
