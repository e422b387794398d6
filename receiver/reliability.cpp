// SPDX-License-Identifier: MIT
#include "jt65/receiver/reliability.h"

#include <algorithm>

namespace jt65::receiver {

std::array<int, WORD_SYMBOLS> reliability_order(const received_word& word,
                                                reliability_measure measure) noexcept {
    // Larger doubt = less reliable; both measures are finite by construction of the word.
    std::array<double, WORD_SYMBOLS> doubt;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        doubt[k] = measure == reliability_measure::second_ratio ? second_ratio(word, k)
                                                                : -first_share(word, k);
    std::array<int, WORD_SYMBOLS> order;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&doubt](int a, int b) { return doubt[a] > doubt[b]; });
    return order;
}

}  // namespace jt65::receiver
