// SPDX-License-Identifier: MIT
#include "tone_powers_input.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tokens.h"
#include "usage_error.h"

namespace {

using jt65::receiver::SPECTRUM_SYMBOLS;
using jt65::receiver::SPECTRUM_TONES;

// Converts a spectrum from text and back. parse_spectrum cuts the text into lines and wraps each
// one that is not blank in a line_reader, which carries the place for error messages; read_row
// splits that line into tokens and power_value converts each of them. read_text_file supplies such
// text from a file or a stream, and format_spectrum writes it.
struct line_reader {
    std::string_view line;
    std::string where;  // "decode: FILE, line N"

    // Takes an offset from 0 and reports it from 1, counted in bytes.
    std::string at(std::size_t column) const {
        return where + ", column " + std::to_string(column + 1);
    }
};

double power_value(const line_reader& reader, std::size_t start, std::size_t end) {
    const std::string_view token = reader.line.substr(start, end - start);
    double value = 0;
    const auto [stop, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The stop test refuses a token with a tail, such as 1.5x. from_chars also accepts inf and
    // nan, and nan < 0 is false, so isfinite is needed as well.
    if (error != std::errc{} || stop != token.data() + token.size() || !std::isfinite(value) ||
        value < 0) {
        throw usage_error(reader.at(start) + ": " + quote_token(token) +
                          " is not a non-negative number");
    }
    return value;
}

// Fills one row from one line; the line must hold exactly 64 numbers.
void read_row(const line_reader& reader, std::array<double, SPECTRUM_TONES>& row) {
    const std::string_view line = reader.line;
    std::size_t count = 0;
    std::size_t i = 0;
    while (true) {
        // A run of blanks and commas counts as one separator, so two commas in a row do not make
        // an empty entry.
        while (i < line.size() && (is_white_space(line[i]) || line[i] == ','))
            ++i;
        if (i == line.size()) break;
        std::size_t end = i;
        while (end < line.size() && !is_white_space(line[end]) && line[end] != ',')
            ++end;
        if (count == row.size()) {
            throw usage_error(reader.at(i) + ": a number more than the " +
                              std::to_string(SPECTRUM_TONES) + " tones");
        }
        row[count++] = power_value(reader, i, end);
        i = end;
    }
    if (count < row.size()) {
        // Points just past the end of the line, where the next number would have to stand.
        throw usage_error(reader.at(line.size()) + ": " + std::to_string(count) + " numbers, " +
                          std::to_string(SPECTRUM_TONES) + " needed");
    }
}

bool blank(std::string_view line) {
    for (const char c : line)
        if (!is_white_space(c)) return false;
    return true;
}

}  // namespace

jt65::receiver::spectrum parse_spectrum(std::string_view text, const std::string& source) {
    jt65::receiver::spectrum powers;
    int rows = 0;
    std::size_t line_number = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // When the text ends with a newline, the rest is empty here and the loop stops without
        // counting another line.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Counted before blank lines are skipped, so that messages give the line number an editor
        // shows.
        ++line_number;
        if (blank(line)) continue;
        const line_reader reader{line,
                                 "decode: " + source + ", line " + std::to_string(line_number)};
        if (rows == SPECTRUM_SYMBOLS) {
            throw usage_error(reader.at(0) + ": more than " + std::to_string(SPECTRUM_SYMBOLS) +
                              " lines of tone powers");
        }
        read_row(reader, powers.power[rows++]);
    }
    if (rows < SPECTRUM_SYMBOLS) {
        throw usage_error("decode: " + source + ", line " + std::to_string(line_number + 1) +
                          ", column 1: " + std::to_string(rows) + " lines of tone powers, " +
                          std::to_string(SPECTRUM_SYMBOLS) + " needed");
    }
    return powers;
}

std::string read_text_file(std::string_view path, std::istream& in) {
    std::ifstream file;
    if (path != "-") {
        file.open(std::string(path), std::ios::binary);
        if (!file) throw usage_error("decode: cannot open " + quote_token(path));
    }
    std::istream& source = path == "-" ? in : file;
    std::ostringstream text;
    // Empty input sets the fail bit of text, not of source, and yields an empty string, which
    // parse_spectrum refuses as 0 lines.
    text << source.rdbuf();
    if (source.bad()) throw usage_error("decode: cannot read " + quote_token(path));
    return text.str();
}

std::string format_spectrum(const jt65::receiver::spectrum& powers) {
    std::string out;
    for (const auto& row : powers.power) {
        for (std::size_t t = 0; t < row.size(); ++t) {
            char number[32];
            // Without a precision, to_chars writes the shortest digits that read back to the same
            // double, which fit in 32 characters. It adds no terminating null, hence the end
            // pointer.
            const auto end = std::to_chars(number, number + sizeof number, row[t]).ptr;
            out.append(number, end);
            out += t + 1 < row.size() ? ' ' : '\n';
        }
    }
    return out;
}
