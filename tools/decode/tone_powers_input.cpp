// SPDX-License-Identifier: MIT
#include "decode/tone_powers_input.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

#include "common/decimal_number.h"
#include "common/tokens.h"
#include "common/usage_error.h"

namespace {

using jt65::receiver::SPECTRUM_SYMBOLS;
using jt65::receiver::SPECTRUM_TONES;

struct line_reader {
    std::string_view line;
    std::string where;  // "decode: FILE, line N"

    std::string at(std::size_t column) const {
        return where + ", column " + std::to_string(column + 1);
    }
};

double power_value(const line_reader& reader, std::size_t start, std::size_t end) {
    const std::string_view token = reader.line.substr(start, end - start);
    const decimal_reading reading = read_decimal(token);
    if (!reading.value || *reading.value < 0) {
        throw usage_error(reader.at(start) + ": " +
                          no_number_text(token, reading, "a non-negative number"));
    }
    return *reading.value + 0.0;
}

// Fills one row from one line; the line must hold exactly 64 numbers.
void read_row(const line_reader& reader, std::array<double, SPECTRUM_TONES>& row) {
    const std::string_view line = reader.line;
    std::size_t count = 0;
    std::size_t i = 0;
    while (true) {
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
        throw usage_error(reader.at(line.size()) + ": " + std::to_string(count) + " numbers, " +
                          std::to_string(SPECTRUM_TONES) + " needed");
    }
}

bool blank(std::string_view line) {
    for (const char c : line)
        if (!is_white_space(c)) return false;
    return true;
}

// The next line without its line break into line; false at the end of input. A line longer
// than MAX_SPECTRUM_LINE is an error as soon as its next character arrives.
bool next_line(char_input& in, std::string& line, const std::string& where) {
    constexpr int end = std::char_traits<char>::eof();
    line.clear();
    int c = in.take();
    if (c == end) return false;
    for (; c != end && c != '\n'; c = in.take()) {
        if (line.size() == MAX_SPECTRUM_LINE) {
            throw usage_error(where + ", column " + std::to_string(MAX_SPECTRUM_LINE + 1) +
                              ": the line is longer than " + std::to_string(MAX_SPECTRUM_LINE) +
                              " characters");
        }
        line += static_cast<char>(c);
    }
    return true;
}

}  // namespace

jt65::receiver::spectrum read_spectrum(std::istream& in, const input_name& name) {
    char_input input(in, name);
    jt65::receiver::spectrum powers;
    int rows = 0;
    std::string line;
    for (std::size_t number = 1;; ++number) {
        const std::string where =
            name.command + ": " + name.source + ", line " + std::to_string(number);
        if (!next_line(input, line, where)) {
            if (rows == SPECTRUM_SYMBOLS) return powers;
            throw usage_error(where + ", column 1: " + std::to_string(rows) +
                              " lines of tone powers, " + std::to_string(SPECTRUM_SYMBOLS) +
                              " needed");
        }
        if (blank(line)) continue;
        const line_reader reader{line, where};
        if (rows == SPECTRUM_SYMBOLS) {
            throw usage_error(reader.at(0) + ": more than " + std::to_string(SPECTRUM_SYMBOLS) +
                              " lines of tone powers");
        }
        read_row(reader, powers.power[rows++]);
    }
}

jt65::receiver::spectrum read_spectrum_file(std::string_view path, std::istream& in) {
    if (path == "-") return read_spectrum(in, {"decode", "standard input"});
    const input_name name{"decode", quote_token(path)};
    std::ifstream file(std::string(path), std::ios::binary);
    if (!file) throw open_failure(name, errno);
    return read_spectrum(file, name);
}

jt65::receiver::spectrum parse_spectrum(std::string_view text, const std::string& source) {
    std::istringstream in{std::string(text)};
    return read_spectrum(in, {"decode", source});
}

std::string format_spectrum(const jt65::receiver::spectrum& powers) {
    std::string out;
    for (const auto& row : powers.power) {
        for (std::size_t t = 0; t < row.size(); ++t) {
            char number[32];
            const auto end = std::to_chars(number, number + sizeof number, row[t]).ptr;
            out.append(number, end);
            out += t + 1 < row.size() ? ' ' : '\n';
        }
    }
    return out;
}
