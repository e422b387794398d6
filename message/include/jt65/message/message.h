// SPDX-License-Identifier: MIT
// Whole messages: text of up to 22 characters to the twelve message symbols and back.
#pragma once

// The longest text a message carries; buffers hold one more character for the NUL.
inline constexpr int MESSAGE_LENGTH = 22;

// Upper-cases msg in place and packs it into twelve symbols, structured when its three words
// can be coded, as free text otherwise. Reads msg only up to its NUL, and at most 22
// characters. Never fails.
void pack_message(char msg[23], int symbols[12]) noexcept;

// Writes the text of twelve symbols (any values 0..63) to text[23]. Never fails. A "CQ nnn"
// first field prints "CQ ,nnn" to the message diagnostic stream (see message/diagnostics.h).
void unpack_message(const int symbols[12], char text[23]) noexcept;

// Where an add-on prefix or suffix would be put back on a call sign; leaves text unchanged.
void apply_affix(int k, char text[13]) noexcept;
