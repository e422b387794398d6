// SPDX-License-Identifier: MIT
#include "jt65/receiver/metric.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace jt65::receiver {

double codeword_metric(const received_word& word,
                       const std::array<int, WORD_SYMBOLS>& codeword) noexcept {
    std::array<double, WORD_SYMBOLS> shares;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        shares[k] = word.share[k][codeword[k] & (SYMBOL_VALUES - 1)];
    const auto rest = shares.begin() + FREE_SYMBOLS;
    std::nth_element(shares.begin(), rest, shares.end(), std::greater<>());
    return std::accumulate(rest, shares.end(), 0.0) / (WORD_SYMBOLS - FREE_SYMBOLS);
}

}  // namespace jt65::receiver
