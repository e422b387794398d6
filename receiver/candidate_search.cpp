// SPDX-License-Identifier: MIT
#include "candidate_search.h"

#include <algorithm>

#include "jt65/receiver/metric.h"
#include "jt65/rs/channel_code.h"
#include "jt65/rs/code.h"
#include "metric_bound.h"

namespace jt65::receiver {
namespace {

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
    // metric_bound of every translate at once: position k adds its share at best[k] ^ c to the
    // total of translate c, and to c's strongest-tone sum while c has fewer than FREE_SYMBOLS
    // there; the same sums in the same order as one translate at a time, for a pass over the
    // shares instead of 63.
    std::array<double, SYMBOL_VALUES> total{};
    std::array<double, SYMBOL_VALUES> strongest{};
    std::array<int, SYMBOL_VALUES> taken{};
    for (int k = 0; k < WORD_SYMBOLS; ++k) {
        const int b = best[k] & (SYMBOL_VALUES - 1);
        const auto& share = word_.share[k];
        for (int c = 0; c < SYMBOL_VALUES; ++c)
            total[c] += share[b ^ c];
        const int first = word_.first[k];
        if (first < 0 || first >= SYMBOL_VALUES) continue;
        const int c = b ^ first;
        if (taken[c] == FREE_SYMBOLS) continue;
        strongest[c] += share[first];
        ++taken[c];
    }
    for (int constant = 1; constant < SYMBOL_VALUES; ++constant) {
        const double bound =
            bound_of_sums(word_.noise_spread, total[constant], strongest[constant]);
        if (bound + BOUND_SLACK <= best_metric_) continue;
        std::array<int, WORD_SYMBOLS> translate;
        for (int k = 0; k < WORD_SYMBOLS; ++k)
            translate[k] = best[k] ^ constant;
        weigh(translate);
    }
}

void candidate_search::consider(const std::array<int, WORD_SYMBOLS>& codeword) noexcept {
    const auto value = [&codeword](int k) { return codeword[k] & (SYMBOL_VALUES - 1); };
    const double bound = metric_bound(
        word_.noise_spread, [&](int k) { return word_.share[k][value(k)]; },
        [&](int k) { return value(k) == word_.first[k]; });
    if (bound + BOUND_SLACK > best_metric_) weigh(codeword);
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
