// SPDX-License-Identifier: MIT
// Index spaces of a received word: the input as given (tones or code word) and the code word's
// channel order.
#pragma once

enum class input_form {
    channel,   // as transmitted: interleaved and Gray-coded
    codeword,  // the code word in channel order
};

// Channel index j of the code word that input index i (0..62) stands for.
int codeword_index_of(int input_index, input_form form);

// The inverse: the input index at which channel index j of the code word arrives.
int input_index_of(int codeword_index, input_form form);
