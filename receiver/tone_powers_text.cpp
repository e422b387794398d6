// SPDX-License-Identifier: MIT
#include "jt65/receiver/tone_powers_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "jt65/diagnostics/decimal_text.h"

namespace jt65::receiver {

namespace {

using text_problem = spectrum_text_error::problem;

// A run of separators counts as one, commas included, so "1,,2" holds two numbers and no empty
// one.
bool spectrum_separator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == ',';
}

// Whether a well-formed number that read_double finds out of range lies beyond the largest
// double rather than below the smallest: its first significant digit is 10^0 or above.
bool beyond_largest_double(std::string_view token) {
    constexpr long limit = 1'000'000;  // exponents saturate: only the side of 10^0 matters
    const std::size_t mantissa_end = std::min(token.find_first_of("eE"), token.size());
    const std::string_view mantissa = token.substr(0, mantissa_end);
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return true;
    const std::size_t point = std::min(mantissa.find('.'), mantissa_end);
    // The power of ten of the first significant digit: "250.0" has it at 0 and the point at 3,
    // giving 2; "0.004" has it at 4 and the point at 1, giving -3.
    long power =
        first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
    if (mantissa_end == token.size()) return power >= 0;
    // Relies on a well-formed token, in which the exponent mark is followed by a digit or by a
    // sign and a digit.
    std::size_t e = mantissa_end + 1;
    const bool negative = token[e] == '-';
    if (token[e] == '-' || token[e] == '+') ++e;
    long exponent = 0;
    for (; e < token.size(); ++e)
        exponent = std::min(exponent * 10 + (token[e] - '0'), limit);
    // "0.001e400" gives -3 + 400 = 397, too large; "1e-400" gives -400, too small.
    return power + (negative ? -exponent : exponent) >= 0;
}

// The power a token stands for, or the problem with it. A number too small for a double reads
// as 0, as it is that small; "inf", "nan", a '+' and hexadecimal are not numbers.
std::optional<text_problem> read_power(std::string_view token, double& power) {
    double value = 0;
    const char* end = token.data() + token.size();
    const auto [stop, error] = jt65::read_double(token.data(), end, value);
    // Tested before the range error, so that a number with trailing characters is reported as no
    // number, whatever its size.
    if (token.empty() || stop != end) return text_problem::not_a_power;
    if (error == std::errc::result_out_of_range) {
        if (beyond_largest_double(token)) return text_problem::too_large;
        value = 0;
    } else if (error != std::errc{} || !std::isfinite(value)) {
        return text_problem::not_a_power;
    }
    if (value < 0) return text_problem::not_a_power;
    power = value + 0.0;  // -0 reads as 0
    return std::nullopt;
}

// A comma keeps a line from being blank: a line of commas alone goes on to be read and fails as a
// short line with 0 numbers. An empty line is blank.
bool blank_text(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c != ',' && spectrum_separator(c); });
}

// A header or footer such as NumPy's savetxt writes: "# " and any text.
bool comment_line(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r\v\f");
    return first != std::string_view::npos && line[first] == '#';
}

}  // namespace

// The first error is final: later calls return false and change nothing. Blank and comment lines
// advance lines_, so errors name the line of the text, but not rows_.
bool spectrum_text_reader::add_line(std::string_view line) {
    if (error_) return false;
    ++lines_;
    const auto fail = [&](text_problem what, std::size_t column, std::string_view token = {},
                          int count = 0) {
        error_ = spectrum_text_error{what, lines_, column, std::string(token), count};
        return false;
    };
    // Checked first, so the limit holds for comments and blank lines as well.
    if (line.size() > MAX_SPECTRUM_LINE)
        return fail(text_problem::long_line, MAX_SPECTRUM_LINE + 1);
    if (blank_text(line) || comment_line(line)) return true;
    // Comes after the blank and comment test, so a footer may follow the last row.
    if (rows_ == SPECTRUM_SYMBOLS) return fail(text_problem::extra_line, 1);

    // Numbers go straight into the row. A line that fails midway leaves its earlier numbers there,
    // but rows_ does not count it.
    auto& row = powers_.power[rows_];
    int count = 0;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && spectrum_separator(line[i]))
            ++i;
        if (i == line.size()) break;
        std::size_t end = i;
        while (end < line.size() && !spectrum_separator(line[end]))
            ++end;
        // Must precede the read, which would otherwise write past the end of the row.
        if (count == SPECTRUM_TONES) return fail(text_problem::extra_number, i + 1);
        const std::string_view token = line.substr(i, end - i);
        if (const auto problem = read_power(token, row[count])) return fail(*problem, i + 1, token);
        ++count;
        i = end;
    }
    // The column is one past the line's end, where the next number was expected.
    if (count < SPECTRUM_TONES) return fail(text_problem::short_line, line.size() + 1, {}, count);
    ++rows_;
    return true;
}

bool spectrum_text_reader::finish() {
    if (error_) return false;
    if (rows_ == SPECTRUM_SYMBOLS) return true;
    // Reported at the line after the last one read, with the number of rows found.
    error_ = spectrum_text_error{text_problem::missing_lines, lines_ + 1, 1, {}, rows_};
    return false;
}

spectrum_text_reading parse_spectrum_text(std::string_view text) {
    spectrum_text_reader reader;
    bool right = true;
    for (std::size_t at = 0; right && at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        right = reader.add_line(text.substr(at, end - at));
        // Steps over the newline. A text that ends in one leaves at equal to the size, so no empty
        // last line is added.
        at = end + 1;
    }
    if (right) reader.finish();
    // The powers are returned even with an error and then hold only what was read before it.
    return {reader.powers(), reader.error()};
}

std::string format_spectrum_text(const spectrum& powers) {
    std::string out;
    for (const auto& row : powers.power) {
        for (std::size_t t = 0; t < row.size(); ++t) {
            char number[32];
            char* end = jt65::write_double(number, number + sizeof number, row[t]);
            out.append(number, end);
            out += t + 1 < row.size() ? ' ' : '\n';
        }
    }
    return out;
}

}  // namespace jt65::receiver
