// SPDX-License-Identifier: MIT
// How well a code word explains the received tone powers.
#pragma once

#include <array>

#include "jt65/receiver/word.h"

namespace jt65::receiver {

// The mean over the 63 symbols of the power share of the tone the code word (channel order)
// puts there: 1/64 on average for a word unrelated to the received one, 1 for a noiseless
// reception. Values outside 0..63 are taken modulo 64.
double codeword_metric(const received_word& word,
                       const std::array<int, WORD_SYMBOLS>& codeword) noexcept;

// Thresholds on that metric. A candidate below ACCEPT_METRIC is not handed out; one at or above
// CERTAIN_METRIC ends the search at once. Both sit above the wrong code words the soft search
// finds in real receptions near its limit (they agree with the dozen most reliable symbols and
// reach about 0.046) and below the sent words it finds there (0.052 and up); pure noise gives
// candidates of about 0.03.
inline constexpr double ACCEPT_METRIC = 0.049;
inline constexpr double CERTAIN_METRIC = 0.051;

}  // namespace jt65::receiver
