// SPDX-License-Identifier: MIT
// Which received symbols to distrust first.
#pragma once

#include <array>

#include "jt65/receiver/word.h"

namespace jt65::receiver {

// The odds against each hard decision, (1 - p) / p with p the probability that the strongest
// value is the one sent: 0 for a certain decision, 63 for no idea. Worked out from the tone
// powers as 64-FSK on white noise of the word's median bin power (each symbol's own, where the
// symbols' medians scatter more than steady noise explains), with the signal at the
// strength near which soft decoding gives out (Es/N0 4.5 dB): the order and the ratios of the odds
// hardly change with that strength, and stronger words decode on their hard decisions anyway.
std::array<double, WORD_SYMBOLS> decision_doubt(const received_word& word) noexcept;
// decision_doubt together with, by the same likelihoods, the probability that each symbol's
// second strongest value is the sent one: what the soft search draws and tries.
struct decision_odds {
    std::array<double, WORD_SYMBOLS> doubt{};
    std::array<double, WORD_SYMBOLS> second_chance{};
};
decision_odds odds_of_decisions(const received_word& word) noexcept;

enum class reliability_measure {
    doubt,         // decision_doubt (the default)
    first_share,   // the strongest value's share of the symbol's power
    second_ratio,  // second strongest over strongest
};

// Code word positions from the least to the most reliable; ties keep position order.
std::array<int, WORD_SYMBOLS> reliability_order(
    const received_word& word, reliability_measure measure = reliability_measure::doubt) noexcept;

}  // namespace jt65::receiver
