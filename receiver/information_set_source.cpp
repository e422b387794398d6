// SPDX-License-Identifier: MIT
#include "information_set_source.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "jt65/receiver/reliability.h"

namespace jt65::receiver {

information_set_source::information_set_source(const received_word& word, double sharpness,
                                               std::uint64_t seed) noexcept
    : bits_(seed) {
    const std::array<double, WORD_SYMBOLS> doubt = decision_doubt(word);
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        scale_[k] = std::pow(doubt[k], sharpness);
}

std::span<const int, INFORMATION_SET> information_set_source::next() noexcept {
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        draw_[k] = -bits_.exponential() * scale_[k];
    std::iota(order_.begin(), order_.end(), 0);
    const auto set_end = order_.begin() + INFORMATION_SET;
    std::nth_element(order_.begin(), set_end, order_.end(),
                     [this](int a, int b) { return draw_[a] > draw_[b]; });
    return std::span<const int, INFORMATION_SET>(order_.data(), INFORMATION_SET);
}

}  // namespace jt65::receiver
