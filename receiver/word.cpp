// SPDX-License-Identifier: MIT
#include "jt65/receiver/word.h"

#include <cmath>
#include <utility>

#include "jt65/mapping/gray.h"
#include "jt65/mapping/interleave.h"
#include "usable_power.h"

namespace jt65::receiver {
namespace {

// sent_at[k]: the transmitted symbol that carries code word position k.
std::array<int, WORD_SYMBOLS> transmitted_positions() noexcept {
    std::array<int, WORD_SYMBOLS> position;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        position[k] = k;
    // After interleaving, slot s holds the index of the code word position sent there.
    interleave63(position.data(), 1);
    std::array<int, WORD_SYMBOLS> sent_at{};
    for (int s = 0; s < WORD_SYMBOLS; ++s)
        sent_at[position[s]] = s;
    return sent_at;
}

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
    static const std::array<int, WORD_SYMBOLS> sent_at = transmitted_positions();
    received_word word;
    for (int k = 0; k < WORD_SYMBOLS; ++k) {
        const auto& bins = received.power[sent_at[k]];
        double total = 0.0;
        for (double power : bins)
            total += usable(power);
        word.total[k] = total;
        auto& row = word.share[k];
        for (int v = 0; v < SYMBOL_VALUES; ++v)
            row[v] = total > 0.0 ? usable(bins[gray_value(v, 1)]) / total : 1.0 / SYMBOL_VALUES;
        rank_values(word, k);
    }
    return word;
}

double first_share(const received_word& word, int position) noexcept {
    return word.share[position][word.first[position] & (SYMBOL_VALUES - 1)];
}

double second_ratio(const received_word& word, int position) noexcept {
    const double first = first_share(word, position);
    return first > 0.0 ? word.share[position][word.second[position] & (SYMBOL_VALUES - 1)] / first
                       : 1.0;
}

}  // namespace jt65::receiver
