// SPDX-License-Identifier: MIT
#include "candidate_search.h"

#include <algorithm>

#include "jt65/receiver/metric.h"
#include "jt65/rs/channel_code.h"
#include "jt65/rs/code.h"

namespace jt65::receiver {
namespace {

// An upper bound on codeword_metric without its sort: the twelve best fitting symbols hold at
// least the power of any twelve, such as the first twelve where the code word takes the strongest
// tone (an information set's, mostly).
double metric_bound(const received_word& word,
                    const std::array<int, WORD_SYMBOLS>& codeword) noexcept {
    double total = 0.0;
    double strongest = 0.0;
    int taken = 0;
    for (int k = 0; k < WORD_SYMBOLS; ++k) {
        const int value = codeword[k] & (SYMBOL_VALUES - 1);
        const double share = word.share[k][value];
        total += share;
        if (taken < FREE_SYMBOLS && value == word.first[k]) {
            strongest += share;
            ++taken;
        }
    }
    return on_white_noise_scale(word, (total - strongest) / (WORD_SYMBOLS - FREE_SYMBOLS));
}

// The code has the 64 constant words (its roots exclude alpha^0), and so does what goes on air:
// a steady carrier, or a receiver fed the same power in every symbol, decodes to one. No message
// is sent that way, so none is taken from such a word.
bool one_tone(const std::array<int, WORD_SYMBOLS>& codeword) noexcept {
    return std::all_of(codeword.begin(), codeword.end(),
                       [&codeword](int value) { return value == codeword[0]; });
}

}  // namespace

bool candidate_search::decode(const std::array<int, WORD_SYMBOLS>& values,
                              std::span<const int> erased) noexcept {
    if (erased.size() > static_cast<std::size_t>(channel_code::PARITY)) return false;
    ++decodes_;
    std::array<int, WORD_SYMBOLS> codeword = values;
    if (!correct(codeword, erased)) return false;
    consider(codeword);
    return true;
}

void candidate_search::add(const std::array<int, WORD_SYMBOLS>& codeword) noexcept {
    ++decodes_;
    consider(codeword);
}

void candidate_search::try_translates() noexcept {
    if (!found()) return;
    const std::array<int, WORD_SYMBOLS> best = best_;
    for (int constant = 1; constant < SYMBOL_VALUES; ++constant) {
        std::array<int, WORD_SYMBOLS> translate;
        for (int k = 0; k < WORD_SYMBOLS; ++k)
            translate[k] = best[k] ^ constant;
        consider(translate);
    }
}

void candidate_search::consider(const std::array<int, WORD_SYMBOLS>& codeword) noexcept {
    if (metric_bound(word_, codeword) + BOUND_SLACK > best_metric_) weigh(codeword);
}

void candidate_search::weigh(const std::array<int, WORD_SYMBOLS>& codeword) noexcept {
    const double metric = codeword_metric(word_, codeword);
    // Only a word that would be kept needs the test.
    if (metric > best_metric_ && !one_tone(codeword)) {
        best_metric_ = metric;
        best_ = codeword;
    }
}

bool candidate_search::certain() const noexcept {
    return best_metric_ >= CERTAIN_METRIC;
}

}  // namespace jt65::receiver
