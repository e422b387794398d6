// SPDX-License-Identifier: MIT
#include "jt65/sim/decoder.h"

#include "jt65/mapping/gray.h"
#include "jt65/mapping/interleave.h"
#include "jt65/rs/channel.h"

namespace jt65::sim {

namespace {

// Codec position of the code word symbol sent at each transmitted index.
std::array<int, 63> codec_position_of_transmitted() {
    std::array<int, 63> codeword_index;
    for (int k = 0; k < 63; ++k)
        codeword_index[k] = k;
    interleave63(codeword_index.data(), +1);  // now: the code word index sent at each slot
    std::array<int, 63> position;
    for (int i = 0; i < 63; ++i)
        position[i] = 62 - codeword_index[i];  // rs_decode counts positions from x^62 down
    return position;
}

int decode_hard(const received_word& word, rng_stream&, std::array<int, 12>& message) {
    static const std::array<int, 63> position = codec_position_of_transmitted();
    std::array<int, 63> codeword = word.symbols;
    gray_code(codeword.data(), 63, -1);
    interleave63(codeword.data(), -1);
    std::array<int, 63> era{};
    int count = 0;
    for (const int i : word.erasures)
        if (i >= 0 && i < 63 && count < 63 - 12) era[count++] = position[i];
    const int numera0[1] = {count};
    return rs_decode(codeword.data(), era.data(), numera0, message.data());
}

}  // namespace

decoder hard_decoder() {
    return {"hard", decode_hard, false};
}

}  // namespace jt65::sim
