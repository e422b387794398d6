// SPDX-License-Identifier: MIT
// The seam between the simulation and a decoder: every decoder sees the same received words.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "jt65/chain/tone_powers.h"
#include "jt65/sim/rng.h"

namespace jt65::sim {

// One received word as the receiver hands it over, all in transmitted (channel) order: the
// decided symbols before Gray decoding and de-interleaving, the indices declared unreliable,
// and the measured tone powers when the channel produced them (null otherwise). A long decode
// ends early once *stop (when given) is set; its result is then thrown away.
struct decoder_input {
    const std::array<int, 63>& symbols;
    std::span<const int> erasures;
    const jt65::spectrum* spectrum;
    const std::atomic<bool>* stop = nullptr;
};

// What a decoder leaves besides its result.
struct decoder_output {
    std::array<int, 12> message{};  // the twelve message symbols it decided on
    // A searching decoder's most likely code word, as it goes on air (transmitted order),
    // whether handed out or not; none when it found none.
    std::optional<std::array<int, 63>> candidate;
};

// Fills the output and returns the decoder's result: >= 0 when it hands back a message, -1
// when it gives up. rng is the decoder's own stream for the trial.
using decode_function =
    std::function<int(const decoder_input& word, rng_stream& rng, decoder_output& out)>;

struct decoder {
    std::string name;
    decode_function decode;
    bool needs_spectrum = false;     // the channel then measures all 64 bins
    bool reports_candidate = false;  // fills decoder_output::candidate whenever it finds one
};

// Gray decoding, de-interleaving and the channel decoder with the declared erasures: the
// hard-decision decoder of the chain, named "hard". It gives up on a constant code word, as the
// receiver does.
decoder hard_decoder();

}  // namespace jt65::sim
