// SPDX-License-Identifier: MIT
// Which received symbols to distrust first.
#pragma once

#include <array>

#include "jt65/receiver/word.h"

namespace jt65::receiver {

enum class reliability_measure {
    first_share,   // the strongest value's share of the symbol's power (the default)
    second_ratio,  // second strongest over strongest
};

// Code word positions from the least to the most reliable; ties keep position order.
std::array<int, WORD_SYMBOLS> reliability_order(
    const received_word& word,
    reliability_measure measure = reliability_measure::first_share) noexcept;

// How many of the hard decisions are probably wrong, from the mean share of the strongest tones
// (calibrated on the white-noise 64-FSK channel; about +-5 for one word).
double estimated_errors(const received_word& word) noexcept;

}  // namespace jt65::receiver
