// SPDX-License-Identifier: MIT
#include "decode/tone_powers_input.h"

#include <cerrno>
#include <fstream>
#include <string>

#include "common/char_input.h"
#include "common/decimal_number.h"
#include "common/usage_error.h"
#include "jt65/receiver/tone_powers_text.h"

namespace {

using jt65::receiver::MAX_SPECTRUM_LINE;
using jt65::receiver::SPECTRUM_SYMBOLS;
using jt65::receiver::spectrum_text_error;
using jt65::receiver::SPECTRUM_TONES;

// Turns tone-power text from a file or standard input into a spectrum. Lines are cut from the
// stream one at a time and handed to a spectrum_text_reader, which checks them and gathers the
// powers. When it refuses a line, or finds at the end that lines are missing, its stored error
// becomes a usage_error with source, line and column. The powers are taken after finish has
// succeeded, since too few lines show up only there.
std::string spectrum_problem(const spectrum_text_error& error) {
    using enum spectrum_text_error::problem;
    switch (error.what) {
        case not_a_power:
        case too_large:
            return no_number_text(error.token, {std::nullopt, error.what == too_large},
                                  "a non-negative number");
        case extra_number:
            return "a number more than the " + std::to_string(SPECTRUM_TONES) + " tones";
        case short_line:
            return std::to_string(error.count) + " numbers, " + std::to_string(SPECTRUM_TONES) +
                   " needed";
        case extra_line:
            return "more than " + std::to_string(SPECTRUM_SYMBOLS) + " lines of tone powers";
        case missing_lines:
            return std::to_string(error.count) + " lines of tone powers, " +
                   std::to_string(SPECTRUM_SYMBOLS) + " needed";
        case long_line:
            return "the line is longer than " + std::to_string(MAX_SPECTRUM_LINE) + " characters";
    }
    // The switch has no default, so a compiler can warn about a problem without a text; this line
    // serves a value outside the list.
    return "unreadable tone powers";
}

usage_error spectrum_usage_error(const input_name& name, const spectrum_text_error& error) {
    return usage_error(name.command + ": " + name.source + ", line " + std::to_string(error.line) +
                       ", column " + std::to_string(error.column) + ": " + spectrum_problem(error));
}

// The next line without its line break into line; false at the end of input. Stops one
// character past the longest line allowed: the reader refuses it whatever follows.
bool next_spectrum_line(char_input& in, std::string& line) {
    // c stays an int so that the end marker differs from every character value.
    constexpr int end = std::char_traits<char>::eof();
    line.clear();
    int c = in.take();
    // An empty line still counts as a line, but a line break at the very end of the input starts
    // no further one: "a\n" gives one line.
    if (c == end) return false;
    for (; c != end && c != '\n'; c = in.take()) {
        line += static_cast<char>(c);
        // The rest of the line stays unread and would come back as the next line, so the caller
        // must stop here.
        if (line.size() > MAX_SPECTRUM_LINE) break;
    }
    return true;
}

jt65::receiver::spectrum read_spectrum(std::istream& in, const input_name& name) {
    char_input input(in, name);
    jt65::receiver::spectrum_text_reader reader;
    std::string line;
    while (next_spectrum_line(input, line)) {
        // error() is dereferenced only after a refusal, when the reader has one to give.
        if (!reader.add_line(line)) throw spectrum_usage_error(name, *reader.error());
    }
    if (!reader.finish()) throw spectrum_usage_error(name, *reader.error());
    return reader.powers();
}

}  // namespace

jt65::receiver::spectrum read_spectrum_file(std::string_view path, std::istream& in) {
    if (path == "-") return read_spectrum(in, {"decode", "standard input"});
    const input_name name{"decode", quote_token(path)};
    // The name is built before the file is opened, so nothing runs between the failed open and the
    // reading of errno.
    std::ifstream file(std::string(path), std::ios::binary);
    if (!file) throw open_failure(name, errno);
    return read_spectrum(file, name);
}
