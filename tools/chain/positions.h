// SPDX-License-Identifier: MIT
// Index spaces of a received word: the input as given, the code word's channel order, and the
// decoder's codec order.
#pragma once

#include "jt65/rs/channel_code.h"

enum class input_form {
    channel,   // as transmitted: interleaved and Gray-coded
    codeword,  // the code word in channel order
};

// Channel index j of the code word that input index i (0..62) stands for.
int codeword_index_of(int input_index, input_form form);

// The inverse: the input index at which channel index j of the code word arrives.
int input_index_of(int codeword_index, input_form form);

// Codec order is channel order reversed.
inline int decoder_position_of(int codeword_index) {
    return channel_code::LAST_INDEX - codeword_index;
}
inline int codeword_index_at(int decoder_position) {
    return channel_code::LAST_INDEX - decoder_position;
}
