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

// Weighted sampling without replacement: each symbol draws ln(u) / weight, and the largest
// draws are kept; a symbol weighs (odds for its hard decision)^sharpness.
class information_set_source {
  public:
    information_set_source(const received_word& word, double sharpness,
                           std::uint64_t seed) noexcept;

    // Twelve distinct positions, in no particular order.
    std::span<const int, INFORMATION_SET> next() noexcept;

  private:
    random_bits bits_;
    std::array<double, WORD_SYMBOLS> scale_{};  // 1 / weight
    std::array<double, WORD_SYMBOLS> draw_{};
    std::array<int, WORD_SYMBOLS> order_{};
};

}  // namespace jt65::receiver
