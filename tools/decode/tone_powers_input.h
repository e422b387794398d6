// SPDX-License-Identifier: MIT
// The tone powers of one received word as text: 63 lines of 64 numbers.
#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "common/char_input.h"
#include "jt65/receiver/tone_powers.h"

// Reads 63 lines of 64 non-negative numbers (decimal, exponent allowed) separated by white space
// or commas; blank lines are skipped. Reads a line at a time, each at most MAX_SPECTRUM_LINE
// characters, and stops at the first error or at a 64th line of numbers, so that memory stays
// bounded whatever the input. Throws usage_error naming the source, the line and the column of
// the first thing wrong, and input_failure when in cannot be read.
jt65::receiver::spectrum read_spectrum(std::istream& in, const input_name& name);

// The same from the file at path, or from in for "-".
jt65::receiver::spectrum read_spectrum_file(std::string_view path, std::istream& in);

// The same from text in memory; source names it in errors.
jt65::receiver::spectrum parse_spectrum(std::string_view text, const std::string& source);

// A line of 64 numbers in any notation is far shorter.
inline constexpr std::size_t MAX_SPECTRUM_LINE = 65536;

// The format read_spectrum reads; every value is written so that it reads back exactly.
std::string format_spectrum(const jt65::receiver::spectrum& powers);
