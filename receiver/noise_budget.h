// SPDX-License-Identifier: MIT
// A quick test that tells noise from a signal before the soft search spends its budget.
#pragma once

#include <optional>

#include "jt65/receiver/word.h"

namespace jt65::receiver {

// The strongest bin of each symbol over the word's mean noise power, squared and summed over the
// 63 symbols: squares weigh the few symbols that stand far out, which noise rarely has. 0 for a
// word without power.
double strongest_energy(const received_word& word) noexcept;

// What strongest_energy gives on pure white noise.
struct noise_energy {
    double mean;
    double spread;  // standard deviation
};
// A word read on its bins: 63 E[M^2] = 1520, M the largest of 64 unit exponentials; the spread
// measured over 10^4 noise words (the noise estimate adds to that of the squares). A word at
// -25.5 dB lies about 3.3 spreads above the mean.
inline constexpr noise_energy PLAIN_NOISE_ENERGY{1520.4, 129.0};
// Read half a bin off (noise_spread HALF_BIN_NOISE_SPREAD), measured the same way.
inline constexpr noise_energy HALF_BIN_NOISE_ENERGY{389.5, 26.0};
// The noise energy for a word's reading; none for a reading of another kind.
std::optional<noise_energy> noise_energy_of(const received_word& word) noexcept;

// The share of a budget a word earns: all of it once strongest_energy lies FULL_BUDGET_SPREADS
// above noise's mean, which 95 % of noise words stay below; under that, e times less for every
// 1 / SPREAD_STEPS of a spread. Noise thus spends under a tenth of the budget on average, while
// the words the full search decodes seldom need more than they earn: those that stand out least
// are also those it needs longest for. A reading of another kind and a word without power earn
// the whole budget; any word at least one decode.
inline constexpr double FULL_BUDGET_SPREADS = 1.75;
inline constexpr double SPREAD_STEPS = 4.0;
int earned_budget(const received_word& word, int budget) noexcept;

}  // namespace jt65::receiver
