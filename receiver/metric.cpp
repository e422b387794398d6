// SPDX-License-Identifier: MIT
#include "jt65/receiver/metric.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace jt65::receiver {

// Scores a code word by its weaker symbols: it looks up the share at each position, sets the
// FREE_SYMBOLS largest aside, averages the rest and rescales that mean for the word's noise
// spread.
double codeword_metric(const received_word& word,
                       const std::array<int, WORD_SYMBOLS>& codeword) noexcept {
    std::array<double, WORD_SYMBOLS> shares;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        shares[k] = word.share[k][codeword[k] & (SYMBOL_VALUES - 1)];
    const auto rest = shares.begin() + FREE_SYMBOLS;
    std::nth_element(shares.begin(), rest, shares.end(), std::greater<>());
    return on_white_noise_scale(
        word, std::accumulate(rest, shares.end(), 0.0) / (WORD_SYMBOLS - FREE_SYMBOLS));
}

double on_white_noise_scale(const received_word& word, double mean_share) noexcept {
    return on_white_noise_scale(word.noise_spread, mean_share);
}

double on_white_noise_scale(double noise_spread, double mean_share) noexcept {
    if (noise_spread == 1.0) return mean_share;
    constexpr double unrelated = 1.0 / SYMBOL_VALUES;
    // Only the distance from 1 / SYMBOL_VALUES is divided by the spread, so a share at that level
    // stays put; with a spread of 0.5, twice that level becomes three times it.
    return unrelated + (mean_share - unrelated) / noise_spread;
}

}  // namespace jt65::receiver
