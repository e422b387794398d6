// SPDX-License-Identifier: MIT
#include "jt65/receiver/reliability.h"

#include <algorithm>
#include <cmath>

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

double estimated_errors(const received_word& word) noexcept {
    // Mean strongest share against mean wrong decisions, measured from -27 to -20.5 dB.
    struct knot {
        double share;
        double errors;
    };
    static constexpr std::array<knot, 8> table{{{0.0775, 50.5},
                                                {0.0793, 46.6},
                                                {0.0827, 40.9},
                                                {0.0876, 34.6},
                                                {0.0952, 27.3},
                                                {0.1062, 19.2},
                                                {0.1203, 12.3},
                                                {0.1305, 8.9}}};
    double share = 0.0;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        share += first_share(word, k);
    share /= WORD_SYMBOLS;
    if (!(share > table.front().share)) return table.front().errors;
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (share <= table[i].share) {
            const double t = (share - table[i - 1].share) / (table[i].share - table[i - 1].share);
            return table[i - 1].errors + t * (table[i].errors - table[i - 1].errors);
        }
    }
    // Beyond the table: fewer errors than hard decisions correct anyway.
    return std::max(0.0, table.back().errors * (1.0 - share) / (1.0 - table.back().share));
}

}  // namespace jt65::receiver
