// SPDX-License-Identifier: MIT
// What a receiver measures for one word: the power in each of the 64 tone bins during each of the
// 63 data symbols, in transmitted (channel) order. The type lives with the chain, below both the
// channels that produce it and the receiver; these names keep the receiver's spelling working.
#pragma once

#include "jt65/chain/tone_powers.h"

namespace jt65::receiver {

using jt65::SPECTRUM_SYMBOLS;
using jt65::SPECTRUM_TONES;
using spectrum = jt65::spectrum;

}  // namespace jt65::receiver
