// SPDX-License-Identifier: MIT
// The tone powers of one received word as text: 63 lines of 64 numbers.
#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "jt65/receiver/tone_powers.h"

// Reads 63 lines of 64 non-negative finite numbers (decimal, exponent allowed) separated by white
// space or commas; blank lines are skipped. Throws usage_error naming source, the line and the
// column of the first thing wrong.
jt65::receiver::spectrum parse_spectrum(std::string_view text, const std::string& source);

// The text of a file, or of in for "-"; throws usage_error when it cannot be read.
std::string read_text_file(std::string_view path, std::istream& in);

// The format parse_spectrum reads; every value is written so that it reads back exactly.
std::string format_spectrum(const jt65::receiver::spectrum& powers);
