// SPDX-License-Identifier: MIT
// The demo's three reads from the console, with the semantics of its formatted reads.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Skips white space, then takes one character: a digit is returned as its value; a sign is
// consumed and gives no value; any other character is left unread. Returns `fallback` when
// nothing was stored (no digit, or end of input).
int read_digit(std::FILE* in, int fallback);

// Skips white space and reads the following run of other characters, whatever its length
// (empty at end of input); the white space that ends the word stays unread. Returns the word
// when it has at most WORD_KEPT characters; a longer one comes back as WORD_KEPT characters that
// give the same error_count_of: its beginning, less zeros that lead its number.
std::string read_word(std::FILE* in);

// Enough for any answer typed in earnest.
inline constexpr std::size_t WORD_KEPT = 64;

// The error count an answer word stands for: its leading decimal number (optional sign, then
// digits), or 0 when it has none or the number lies outside 0..63.
int error_count_of(std::string_view word);

// Skips white space and consumes an optional sign and the digits after it; the value is unused.
void read_integer(std::FILE* in);
