// SPDX-License-Identifier: MIT
#include "jt65/sim/decoder.h"

#include <algorithm>

#include "jt65/chain/chain.h"

namespace jt65::sim {

namespace {

int decode_hard(const decoder_input& word, rng_stream&, decoder_output& out) {
    tone_word tones;
    for (int slot = 0; slot < 63; ++slot)
        tones[slot] = word.symbols[slot] & 63;
    std::array<int, channel_code::PARITY> erased;
    std::size_t count = 0;
    for (const int slot : word.erasures) {
        if (slot >= 0 && slot < 63 && count < erased.size()) erased[count++] = code_index_in(slot);
    }
    const decoded_word decoded = decode(from_tones(tones), std::span(erased).first(count));
    const std::array<int, 12>& message = decoded.message;
    out.message = message;
    // Twelve equal message symbols make the constant code word: a steady carrier or a dead
    // channel, never a transmission, as the receiver's decoders hold too.
    const bool one_tone = std::all_of(message.begin(), message.end(),
                                      [&message](int symbol) { return symbol == message[0]; });
    return one_tone ? -1 : decoded.result();
}

}  // namespace

decoder hard_decoder() {
    return {"hard", decode_hard, false};
}

}  // namespace jt65::sim
