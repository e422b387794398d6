// SPDX-License-Identifier: MIT
#include "jt65/receiver/metric.h"

namespace jt65::receiver {

double codeword_metric(const received_word& word,
                       const std::array<int, WORD_SYMBOLS>& codeword) noexcept {
    double sum = 0.0;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        sum += word.share[k][codeword[k] & (SYMBOL_VALUES - 1)];
    return sum / WORD_SYMBOLS;
}

}  // namespace jt65::receiver
