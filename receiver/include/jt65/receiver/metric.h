// SPDX-License-Identifier: MIT
// How well a code word explains the received tone powers.
#pragma once

#include <array>

#include "jt65/receiver/word.h"
#include "jt65/rs/channel_code.h"

namespace jt65::receiver {

// Some code word takes any twelve given values at any twelve positions, so a code word's fit to
// its twelve best symbols is no evidence. The metric is the mean power share of the tones the
// code word (channel order) puts at the other 51 symbols, the ones it explains least: 1/64 on
// average for a word unrelated to the received one, 1 for a noiseless reception. Values outside
// 0..63 are taken modulo 64. Where the word's noise spreads less than white noise, the metric's
// distance from 1/64 is scaled up by the same factor, so that the thresholds hold for any word.
inline constexpr int FREE_SYMBOLS = channel_code::K;
double codeword_metric(const received_word& word,
                       const std::array<int, WORD_SYMBOLS>& codeword) noexcept;
// A mean share of the word on that common scale.
double on_white_noise_scale(const received_word& word, double mean_share) noexcept;
// The same for a word whose noise spreads as given (received_word::noise_spread).
double on_white_noise_scale(double noise_spread, double mean_share) noexcept;

// Thresholds on that metric. A candidate below ACCEPT_METRIC is not handed out; one at or above
// CERTAIN_METRIC ends the search at once. Both sit above the best candidates of 10^4 soft
// decodes on pure noise (about 0.027, rarely 0.030) and the wrong code words found in real
// receptions (up to about 0.031), and below nearly all sent words the search finds (0.034 and
// up for 99 % of words at -25.3 dB).
inline constexpr double ACCEPT_METRIC = 0.034;
inline constexpr double CERTAIN_METRIC = 0.036;

}  // namespace jt65::receiver
