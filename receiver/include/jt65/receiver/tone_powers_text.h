// SPDX-License-Identifier: MIT
// The tone powers of one received word as text: 63 lines of 64 non-negative numbers (decimal,
// exponent allowed) separated by white space or commas; blank lines and comment lines, whose
// first character other than white space is '#', are skipped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "jt65/receiver/tone_powers.h"

namespace jt65::receiver {

// A line of 64 numbers in any notation is far shorter.
inline constexpr std::size_t MAX_SPECTRUM_LINE = 65536;

// The first thing wrong with a text, and where: line and column count from 1.
struct spectrum_text_error {
    enum class problem {
        not_a_power,    // token is not a non-negative number
        too_large,      // token is a number beyond the largest double
        extra_number,   // a 65th number on a line
        short_line,     // count numbers on a line that ends there
        extra_line,     // a 64th line of numbers
        missing_lines,  // the text ends after count lines of numbers
        long_line,      // a line longer than MAX_SPECTRUM_LINE
    };
    problem what = problem::not_a_power;
    std::size_t line = 0;
    std::size_t column = 0;
    std::string token;
    int count = 0;
};

// Reads the text a line at a time and stops at the first error, so that text from a stream
// costs no more memory than one line, and no more than MAX_SPECTRUM_LINE + 1 characters of
// that: a line of that length is wrong whatever follows it.
class spectrum_text_reader {
  public:
    // The next line without its line break; false once the text is wrong (see error()).
    bool add_line(std::string_view line);
    // At the end of the text: false unless all 63 lines were there and right.
    bool finish();

    const std::optional<spectrum_text_error>& error() const { return error_; }
    const spectrum& powers() const { return powers_; }

  private:
    spectrum powers_;
    std::size_t lines_ = 0;
    int rows_ = 0;
    std::optional<spectrum_text_error> error_;
};

struct spectrum_text_reading {
    spectrum powers;
    std::optional<spectrum_text_error> error;
};

// Text in memory, lines ended by '\n'.
spectrum_text_reading parse_spectrum_text(std::string_view text);

// The format read above; every value is written so that it reads back exactly.
std::string format_spectrum_text(const spectrum& powers);

}  // namespace jt65::receiver
