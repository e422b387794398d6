// SPDX-License-Identifier: MIT
// Whole messages: text of up to 22 characters to the twelve message symbols and back.
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// The longest text a message carries; buffers hold one more character for the NUL.
inline constexpr int MESSAGE_LENGTH = 22;

// Upper-cases msg in place and packs it into twelve symbols, structured when its three words
// can be coded, as free text otherwise. Reads msg only up to its NUL, and at most 22
// characters. Never fails.
void pack_message(char msg[23], int symbols[12]) noexcept;

// Writes the text of twelve symbols (any values 0..63) to text[23]. Never fails. A "CQ nnn"
// first field prints "CQ ,nnn" to standard output.
void unpack_message(const int symbols[12], char text[23]) noexcept;
// The same, with the "CQ ,nnn" line written to diagnostics instead (null: nowhere).
void unpack_message(const int symbols[12], char text[23], std::FILE* diagnostics) noexcept;

namespace jt65 {

// The twelve symbols of a text (at most MESSAGE_LENGTH characters are read), packed as the
// blank-padded text of that length, which is how the words of every message split alike.
// as_packed, if given, receives the text as the packer left it: upper-cased, unpadded.
[[nodiscard]] std::array<int, 12> pack(std::string_view text, std::string* as_packed = nullptr);

struct unpacked_message {
    std::string text;              // up to MESSAGE_LENGTH characters, as unpack_message writes
    std::optional<int> cq_number;  // "CQ nnn": the number unpack_message prints as "CQ ,n"
};

// The text of any twelve symbols (0..63); never prints.
[[nodiscard]] unpacked_message unpack(const std::array<int, 12>& symbols);

}  // namespace jt65
