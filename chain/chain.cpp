// SPDX-License-Identifier: MIT
#include "jt65/chain/chain.h"

#include <algorithm>

#include "jt65/mapping/gray.h"

namespace jt65 {

// Turns text into 63 tones and tones back into text, with transmit and receive running the stages
// in opposite order. The codec counts in code word indices and the tone side in slots, so receive
// translates erasures on the way in and corrected positions on the way out.
tone_word to_tones(const code_word& word) noexcept {
    tone_word tones = interleave(word);
    for (int& t : tones)
        t = gray_encode(t);
    return tones;
}

code_word from_tones(const tone_word& tones) noexcept {
    tone_word values = tones;
    for (int& v : values)
        v = gray_decode(v);
    return deinterleave(values);
}

transmission transmit(std::string_view text) {
    transmission sent;
    sent.message = pack(text, &sent.text);
    sent.code = encode(sent.message);
    sent.tones = to_tones(sent.code);
    sent.sent_back = unpack(sent.message);
    return sent;
}

reception receive(const tone_word& tones, std::span<const int> erased_slots) {
    std::vector<int> erasures;
    erasures.reserve(erased_slots.size());
    // A slot outside 0..62 stays out of range, for the decoder to refuse.
    for (const int slot : erased_slots)
        erasures.push_back(slot >= 0 && slot < channel_code::N ? code_index_in(slot) : -1);
    reception received;
    received.decoded = decode(from_tones(tones), erasures);
    for (const int j : received.decoded.corrected_positions())
        received.corrected_slots.push_back(slot_of(j));
    // The interleaver permutes positions, so slots gathered in code word order are not yet in slot
    // order, which the reception promises.
    std::sort(received.corrected_slots.begin(), received.corrected_slots.end());
    received.text = unpack(received.decoded.message);
    return received;
}

}  // namespace jt65
