// SPDX-License-Identifier: MIT
// Whether a spectrum holds anything a word could be decoded from.
#pragma once

#include "jt65/receiver/tone_powers.h"
#include "jt65/rs/channel_code.h"

namespace jt65::receiver {

// A symbol stands out when its strongest bin holds more than STAND_OUT times the symbol's mean
// power. White noise alone does that in all but about one symbol in 10^4 ((1 - e^-2)^64); a flat,
// constant or empty symbol never does. Twelve symbols fix a code word, so fewer that stand out
// carry no word.
inline constexpr double STAND_OUT = 2.0;
inline constexpr int SIGNAL_SYMBOLS = channel_code::K;

bool tones_stand_out(const spectrum& powers) noexcept;

}  // namespace jt65::receiver
