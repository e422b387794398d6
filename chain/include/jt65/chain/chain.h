// SPDX-License-Identifier: MIT
// The whole chain in one place: text to twelve symbols, to the code word, to the tones sent,
// and back, with one name per stage in each direction.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "jt65/mapping/interleave.h"
#include "jt65/message/message.h"
#include "jt65/rs/code.h"

namespace jt65 {

// The tones of one transmission: the code word interleaved, each symbol Gray-coded.
using tone_word = std::array<int, channel_code::N>;

[[nodiscard]] tone_word to_tones(const code_word& word) noexcept;
[[nodiscard]] code_word from_tones(const tone_word& tones) noexcept;

// The slot (0..62) that carries code word index j (channel order), and the index in a slot.
[[nodiscard]] constexpr int slot_of(int code_index) noexcept {
    return interleaved_slot(code_index);
}
[[nodiscard]] constexpr int code_index_in(int slot) noexcept {
    return deinterleaved_index(slot);
}

struct transmission {
    std::string text;               // as packed: upper-cased
    std::array<int, 12> message{};  // the packed text
    code_word code{};
    tone_word tones{};
    unpacked_message sent_back;  // what a receiver reads from the message: the text as sent
};

// Text of at most MESSAGE_LENGTH characters (more are not read) through every stage.
[[nodiscard]] transmission transmit(std::string_view text);

struct reception {
    decoded_word decoded;              // corrected positions as code word indices
    std::vector<int> corrected_slots;  // the same positions as slots, ascending
    unpacked_message text;             // of the decoded message, or of the symbols as received
};

// Received tones (0..63) with the slots the receiver erased.
[[nodiscard]] reception receive(const tone_word& tones, std::span<const int> erased_slots = {});

}  // namespace jt65
