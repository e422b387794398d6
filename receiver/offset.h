// SPDX-License-Identifier: MIT
// Frequency offsets. A tone D bins off leaks into bin k with amplitude sinc(k - tone - D): a
// quarter bin off, its own bin still holds 81 % of its energy and the next one 18 %, which
// powers alone cannot add back with profit (the best per-symbol likelihood decides no better than
// the strongest bin there). Half a bin off, two bins hold 41 % each and the strongest bin is as
// often the wrong one as the right one; adding the two recovers most of what is lost.
#pragma once

#include "jt65/receiver/tone_powers.h"

namespace jt65::receiver {

// Symbols whose two strongest bins are neighbours. Over noise that happens in one symbol of 32
// (two neighbours of 63 other bins), about 2 a word; half a bin off, both bins of the tone rise
// together, and a quarter bin off hardly ever (the second bin holds 18 % of the energy).
int adjacent_peaks(const spectrum& powers) noexcept;

// From this many adjacent peaks a word that did not decode is tried half a bin off: white noise
// reaches it in about one word of 10^3.
inline constexpr int HALF_BIN_PEAKS = 8;

// Each tone's powers summed over the bins it leaks into when it lies half a bin above
// (direction +1) or below (-1) bin t, weighted by the share it leaves there (a matched filter on
// powers). The sum's noise spreads less than one bin's: by HALF_BIN_NOISE_SPREAD.
void combine_half_bin(const spectrum& in, int direction, spectrum& out) noexcept;
inline constexpr double HALF_BIN_NOISE_SPREAD = 0.5767;  // sqrt(sum of the squared shares)

}  // namespace jt65::receiver
