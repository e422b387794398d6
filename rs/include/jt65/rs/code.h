// SPDX-License-Identifier: MIT
// The channel code for C++ callers: words in channel order (index j holds the coefficient of
// x^j: parity at 0..50, the twelve message symbols at 51..62), results as values. Same
// results as rs_encode/rs_decode, and never prints.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "jt65/rs/channel_code.h"
#include "jt65/rs/trace.h"

namespace jt65 {

using message_word = std::array<int, channel_code::K>;  // twelve 6-bit message symbols
using code_word = std::array<int, channel_code::N>;     // a word of the code, channel order

// Why a word was not decoded.
enum class decode_failure {
    none,
    symbol_out_of_range,   // a received symbol outside 0..63
    too_many_erasures,     // more erasures than parity symbols
    erasure_out_of_range,  // an erasure outside 0..62
    duplicate_erasure,     // one position erased twice
    root_count,            // the error locator's roots do not match its degree
    not_a_code_word,       // the corrections found do not give a code word
    no_codec,              // the codec could not be created (out of memory)
};

// A few words for the failure, e.g. "an erasure named twice".
[[nodiscard]] std::string_view describe(decode_failure failure) noexcept;

struct decoded_word {
    message_word message{};  // corrected, or as received when the word failed
    std::array<int, channel_code::PARITY> corrected{};  // channel indices, ascending
    int count = 0;  // of corrected; erasures found right count too
    decode_failure failure = decode_failure::none;

    [[nodiscard]] bool ok() const noexcept { return failure == decode_failure::none; }
    [[nodiscard]] std::span<const int> corrected_positions() const noexcept {
        return std::span(corrected).first(static_cast<std::size_t>(count));
    }
    // rs_decode's number: the symbols located, 0 for a code word, -1 for a failure.
    [[nodiscard]] int result() const noexcept { return ok() ? count : -1; }
};

// The general decoder and its trace count positions from the other end of the word: code word
// index j (channel order) is codec position 62 - j.
[[nodiscard]] constexpr int codec_position_of(int code_index) noexcept {
    return channel_code::LAST_INDEX - code_index;
}
[[nodiscard]] constexpr int code_index_at(int codec_position) noexcept {
    return channel_code::LAST_INDEX - codec_position;
}

// Encodes twelve message symbols (each taken modulo 64).
[[nodiscard]] code_word encode(const message_word& message) noexcept;

// Decodes a received word with the erasures named by channel index.
[[nodiscard]] decoded_word decode(std::span<const int, channel_code::N> received,
                                  std::span<const int> erasures = {}) noexcept;

// Corrects word in place (channel order) and returns true, or leaves it as it was and returns
// false: for callers that want the whole code word, without the positions and the reason.
[[nodiscard]] bool correct(code_word& word, std::span<const int> erasures = {}) noexcept;

// decode with the general algorithm, every step recorded in trace (codec positions). Same
// result; throws std::bad_alloc when the trace cannot be held.
[[nodiscard]] decoded_word decode_traced(std::span<const int, channel_code::N> received,
                                         std::span<const int> erasures, rs_trace& trace);

}  // namespace jt65
