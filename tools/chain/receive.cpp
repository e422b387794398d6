// SPDX-License-Identifier: MIT
#include "chain/receive.h"

#include <algorithm>
#include <new>

#include "chain/message_kind.h"
#include "jt65/mapping/gray.h"
#include "jt65/mapping/interleave.h"
#include "jt65/rs/channel_code.h"
#include "jt65/rs/codec.h"
#include "jt65/rs/decoder.h"
#include "jt65/rs/encoder.h"
#include "jt65/rs/trace.h"

// The channel-order entry point keeps the located positions to itself, so jt65lab calls the
// decoder directly with the channel codec.
const rs_codec& decoder_codec() {
    const rs_codec* instance = rs_channel_codec();
    if (!instance) throw std::bad_alloc();
    return *instance;
}

namespace {

std::array<int, 63> to_codeword(std::array<int, 63> word, input_form form) {
    if (form == input_form::channel) {
        gray_code(word.data(), 63, -1);
        interleave63(word.data(), -1);
    }
    return word;
}

}  // namespace

reception receive(const std::array<int, 63>& input, input_form form, std::span<const int> erasures,
                  rs_trace* trace) {
    const std::array<int, 63> codeword = to_codeword(input, form);
    std::array<int, 63> word{};
    for (int j = 0; j < 63; ++j)
        word[decoder_position_of(j)] = codeword[j];

    std::array<int, RS_PARITY> positions{};
    const int no_eras = static_cast<int>(std::min(erasures.size(), positions.size()));
    for (int k = 0; k < no_eras; ++k) {
        positions[k] = decoder_position_of(codeword_index_of(erasures[k], form));
    }

    reception received;
    received.result = trace != nullptr ? rs_decode_block_traced(&decoder_codec(), word.data(),
                                                                positions.data(), no_eras, trace)
                                       : rs_decode_block(&decoder_codec(), word.data(),
                                                         positions.data(), no_eras);
    for (int i = 0; i < channel_code::K; ++i)
        received.packed[i] = word[decoder_position_of(channel_code::PARITY + i)];
    for (int k = 0; k < received.result; ++k) {
        received.corrected.push_back(input_index_of(codeword_index_at(positions[k]), form));
    }
    std::ranges::sort(received.corrected);
    received.unpacked = unpack_text_of(received.packed);
    return received;
}
