// SPDX-License-Identifier: MIT
#include "jt65/receiver/word.h"

#include <cmath>
#include <utility>

#include "jt65/chain/chain.h"
#include "jt65/mapping/gray.h"
#include "usable_power.h"

namespace jt65::receiver {
namespace {

// Strict comparisons let the smaller value win a tie; a flat row ranks 0 first and 1 second.
void rank_values(received_word& word, int k) noexcept {
    const auto& row = word.share[k];
    int first = 0;
    int second = 1;
    if (row[1] > row[0]) std::swap(first, second);
    for (int v = 2; v < SYMBOL_VALUES; ++v) {
        if (row[v] > row[first]) {
            second = first;
            first = v;
        } else if (row[v] > row[second]) {
            second = v;
        }
    }
    word.first[k] = first;
    word.second[k] = second;
}

}  // namespace

received_word read_word(const spectrum& received) noexcept {
    received_word word;
    for (int k = 0; k < WORD_SYMBOLS; ++k) {
        const auto& bins = received.power[slot_of(k)];
        double total = 0.0;
        for (double power : bins)
            total += usable(power);
        // The sum runs over all the slot's bins, so a share is a fraction of the whole symbol's
        // power. With no usable power each value gets the same share instead of 0 / 0.
        word.total[k] = total;
        auto& row = word.share[k];
        for (int v = 0; v < SYMBOL_VALUES; ++v)
            row[v] = total > 0.0 ? usable(bins[gray_encode(v)]) / total : 1.0 / SYMBOL_VALUES;
        rank_values(word, k);
    }
    return word;
}

double first_share(const received_word& word, int position) noexcept {
    // The mask keeps the index inside the row for a decision set by hand: 64 reads value 0.
    return word.share[position][word.first[position] & (SYMBOL_VALUES - 1)];
}

double second_ratio(const received_word& word, int position) noexcept {
    const double first = first_share(word, position);
    // A first share of 0 gives 1, the ratio of a tie, instead of a division by zero.
    return first > 0.0 ? word.share[position][word.second[position] & (SYMBOL_VALUES - 1)] / first
                       : 1.0;
}

}  // namespace jt65::receiver
