// SPDX-License-Identifier: MIT
// What a decode of tone powers comes to, as the tools and bindings hand it on.
#pragma once

#include <array>
#include <vector>

#include "jt65/receiver/decoder.h"
#include "jt65/receiver/tone_powers.h"

namespace jt65::receiver {

struct decode_outcome {
    // The decoded word, else the best candidate, else the hard decisions (channel order).
    std::array<int, WORD_SYMBOLS> codeword{};
    std::array<int, 12> message{};  // its message symbols
    // Decoded words only: the transmitted symbols where the word's tone is not the strongest.
    std::vector<int> weaker_tones;
};

// r is decode_spectrum's result for these powers.
decode_outcome outcome_of(const spectrum& powers, const decode_result& r);

}  // namespace jt65::receiver
