// SPDX-License-Identifier: MIT
// Frequency offsets. A tone D bins off leaks into bin k with amplitude sinc(k - tone - D): a
// quarter bin off, its own bin still holds 81 % of its energy and the next one 18 %, which
// powers alone cannot add back with profit (the best per-symbol likelihood decides no better than
// the strongest bin there). Half a bin off, two bins hold 41 % each and the strongest bin is as
// often the wrong one as the right one; adding the two recovers most of what is lost.
#pragma once

#include "jt65/receiver/tone_powers.h"

namespace jt65::receiver {

// What the best pair of neighbouring bins holds beyond the best single bin, in units of the
// noise and averaged over the symbols: half a bin off a tone fills two neighbours, on its bin one.
// Over white noise it averages 1.67 with 99 % of words below 1.95; half a bin off it is above
// 1.95 in about 3 words of 4 at -23 dB and nearly all at -22 dB (2000 words each).
double pair_gain(const spectrum& powers, double noise) noexcept;

// From this gain a word that did not decode on its bins is read half a bin off too.
inline constexpr double HALF_BIN_GAIN = 1.95;

// Each tone's powers summed over the bins it leaks into when it lies half a bin above
// (direction +1) or below (-1) bin t, weighted by the share it leaves there (a matched filter on
// powers). The sum's noise spreads less than one bin's: by HALF_BIN_NOISE_SPREAD.
void combine_half_bin(const spectrum& in, int direction, spectrum& out) noexcept;
inline constexpr double HALF_BIN_NOISE_SPREAD = 0.5767;  // sqrt(sum of the squared shares)

}  // namespace jt65::receiver
