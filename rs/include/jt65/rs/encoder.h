// SPDX-License-Identifier: MIT
// Systematic encoder of the (63,12) code, in codec order (index 0 = highest power of x).
#pragma once

#include "jt65/rs/channel_code.h"
#include "jt65/rs/codec.h"

// The encoder's register length; the codec's parity_count must equal it.
inline constexpr int RS_PARITY = channel_code::PARITY;

// Adds the 51 parity symbols of data into parity, which must be all zero on entry.
// data holds block_length - 51 - pad_symbols symbols; each is taken modulo 2^m. Does nothing
// when the codec is null or its parity_count is not 51.
void rs_encode_block(const rs_codec* codec, const int data[], int parity[]) noexcept;
