// SPDX-License-Identifier: MIT
// The tone powers of one word: what a channel produces and a receiver measures, the power in
// each of the 64 tone bins during each of the 63 data symbols, in transmitted (channel) order.
#pragma once

#include <array>

#include "jt65/rs/channel_code.h"

namespace jt65 {

inline constexpr int SPECTRUM_SYMBOLS = channel_code::N;
inline constexpr int SPECTRUM_TONES = 1 << channel_code::SYMBOL_BITS;

// power[s][t]: non-negative power in tone bin t during data symbol s.
struct spectrum {
    std::array<std::array<double, SPECTRUM_TONES>, SPECTRUM_SYMBOLS> power{};
};

}  // namespace jt65
