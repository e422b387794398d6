// SPDX-License-Identifier: MIT
#include "jt65/sim/decoder.h"

#include <algorithm>

#include "chain_tables.h"
#include "jt65/rs/channel.h"

namespace jt65::sim {

namespace {

int decode_hard(const received_word& word, rng_stream&, std::array<int, 12>& message) {
    const chain_tables& t = mapping_tables();
    std::array<int, 63> codeword;
    for (int slot = 0; slot < 63; ++slot)
        codeword[t.codeword_index[slot]] = t.ungray[word.symbols[slot] & 63];
    std::array<int, 63> era{};
    int count = 0;
    for (const int slot : word.erasures) {
        // rs_decode counts positions from x^62 down.
        if (slot >= 0 && slot < 63 && count < 63 - 12) era[count++] = 62 - t.codeword_index[slot];
    }
    const int numera0[1] = {count};
    const int result = rs_decode(codeword.data(), era.data(), numera0, message.data());
    // Twelve equal message symbols make the constant code word: a steady carrier or a dead
    // channel, never a transmission, as the receiver's decoders hold too.
    const bool one_tone = std::all_of(message.begin(), message.end(),
                                      [&message](int symbol) { return symbol == message[0]; });
    return one_tone ? -1 : result;
}

}  // namespace

decoder hard_decoder() {
    return {"hard", decode_hard, false};
}

}  // namespace jt65::sim
