// SPDX-License-Identifier: MIT
// Steady carriers: a bin strong in most symbols holds no transmitted tone.
#pragma once

#include "jt65/receiver/tone_powers.h"
#include "noise_level.h"

namespace jt65::receiver {

// A message's tones hop: any tone fills at most 11 of the 63 symbols of a code word other than
// the constant ones (its distance from them is at least 52), 22 with a frequency offset that
// spreads each tone over two bins. So the median power of a bin over the symbols stays with the
// noise unless something steady sits there. Over noise the median of 63 bins lies within a few
// tenths of the word's; with 22 symbols of signal it reaches about 2.2 times that.
inline constexpr double CARRIER_MEDIAN = 3.0;  // times the word's median power

// Replaces each carrier bin's powers by the word's median power, so that neither the decisions
// nor the metric trust it; returns how many bins it replaced.
int suppress_carriers(spectrum& powers, const noise_estimate& noise) noexcept;

}  // namespace jt65::receiver
