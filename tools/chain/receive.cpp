// SPDX-License-Identifier: MIT
#include "chain/receive.h"

#include <algorithm>
#include <new>

#include "chain/message_kind.h"
#include "jt65/chain/chain.h"

// Decodes a received word in code word order: transmitted input is converted first, erasures are
// mapped the same way, and corrected positions are mapped back to input indices. A null codec
// becomes std::bad_alloc, so decoder_codec can return a reference.
const rs_codec& decoder_codec() {
    const rs_codec* instance = rs_channel_codec();
    if (!instance) throw std::bad_alloc();
    return *instance;
}

reception receive(const std::array<int, 63>& input, input_form form, std::span<const int> erasures,
                  rs_trace* trace) {
    const jt65::code_word word = form == input_form::channel ? jt65::from_tones(input) : input;
    std::vector<int> erased;
    // The minimum keeps first() within the span; erasures past PARITY are left out.
    for (const int i : erasures.first(std::min<std::size_t>(erasures.size(), channel_code::PARITY)))
        erased.push_back(codeword_index_of(i, form));
    const jt65::decoded_word decoded =
        trace != nullptr ? jt65::decode_traced(word, erased, *trace) : jt65::decode(word, erased);
    reception received;
    received.result = decoded.result();
    received.packed = decoded.message;
    for (const int j : decoded.corrected_positions())
        received.corrected.push_back(input_index_of(j, form));
    // Mapping back from code word order can scatter the positions, so they are sorted afterwards.
    std::sort(received.corrected.begin(), received.corrected.end());
    received.unpacked = unpack_text_of(received.packed);
    return received;
}
