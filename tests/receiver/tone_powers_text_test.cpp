// SPDX-License-Identifier: MIT
// The tone-power text: what it reads as which power, where it says a text is wrong, and that
// what it writes reads back exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "jt65/receiver/tone_powers_text.h"

namespace {

using namespace jt65::receiver;
using problem = spectrum_text_error::problem;

// rows lines of tones numbers, each "1" but the one at (row, tone), both from 0, which is token.
std::string grid(int rows, int tones, int row = -1, int tone = -1, const std::string& token = "") {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int t = 0; t < tones; ++t) {
            if (t > 0) text += ' ';
            text += r == row && t == tone ? token : "1";
        }
        text += '\n';
    }
    return text;
}

TEST(SpectrumText, EveryNumberLandsAtItsSymbolAndTone) {
    // Separators of every kind, blank lines, CRLF and a last line without its line break.
    std::string text = "\n  \t\n";
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s) {
        for (int t = 0; t < SPECTRUM_TONES; ++t) {
            if (t > 0) text += (s + t) % 3 == 0 ? ", " : (s + t) % 3 == 1 ? "\t" : ",,";
            text += std::to_string(s * 100 + t);
        }
        if (s + 1 < SPECTRUM_SYMBOLS) text += s % 2 == 0 ? "\r\n" : " ,\n\n";
    }
    const spectrum_text_reading reading = parse_spectrum_text(text);
    ASSERT_FALSE(reading.error.has_value()) << reading.error->line << ":" << reading.error->column;
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s)
        for (int t = 0; t < SPECTRUM_TONES; ++t)
            ASSERT_EQ(reading.powers.power[s][t], s * 100 + t) << s << " " << t;
}

// NumPy's savetxt with a header and a footer; comments also between the rows, indented, and
// after the last one. Each is a line of the text but no line of powers.
TEST(SpectrumText, CommentLinesAreSkipped) {
    const std::string rows = grid(63, 64, 62, 63, "7");
    const std::string text = "# tone powers, 63 symbols x 64 tones\n" + rows.substr(0, 128 * 30) +
                             "  \t# half way\n#\n" + rows.substr(128 * 30) + "# footer";
    const spectrum_text_reading reading = parse_spectrum_text(text);
    ASSERT_FALSE(reading.error.has_value()) << reading.error->line;
    EXPECT_EQ(reading.powers.power[62][63], 7.0);
    EXPECT_EQ(reading.powers.power[31][0], 1.0);

    // A '#' after numbers is no comment, and a comment does not excuse a short text: the line
    // numbers count the comment lines.
    const spectrum_text_reading after = parse_spectrum_text("1 # x\n" + grid(62, 64));
    ASSERT_TRUE(after.error.has_value());
    EXPECT_EQ(after.error->what, problem::not_a_power);
    EXPECT_EQ(after.error->token, "#");
    const spectrum_text_reading short_text = parse_spectrum_text("# a\n" + grid(62, 64));
    ASSERT_TRUE(short_text.error.has_value());
    EXPECT_EQ(short_text.error->what, problem::missing_lines);
    EXPECT_EQ(short_text.error->line, 64u);
}

struct number_case {
    std::string token;
    double value;  // when read
};

TEST(SpectrumText, NumbersReadAsTheirValue) {
    const double denormal = std::numeric_limits<double>::denorm_min();
    const double largest = std::numeric_limits<double>::max();
    const number_case cases[] = {
        {"0", 0.0},
        {"-0", 0.0},
        {"2.5e3", 2500.0},
        {".5", 0.5},
        {"7.", 7.0},
        {"1E2", 100.0},
        {"0.01e310", 1e308},  // in range though its exponent is not
        {"1000e-310", 1e-307},
        {"4.9406564584124654e-324", denormal},
        {"1.7976931348623157e308", largest},
        // Below the smallest double: as small as that, so 0, whatever the sign.
        {"1e-400", 0.0},
        {"-1e-400", 0.0},
        {"100000e-330", 0.0},
        {"0.0000000001e-320", 0.0},
        // 1e-351: the digits, not the exponent, put it below.
        {"0." + std::string(400, '0') + "1e50", 0.0},
    };
    for (const number_case& c : cases) {
        const spectrum_text_reading reading = parse_spectrum_text(grid(63, 64, 7, 9, c.token));
        ASSERT_FALSE(reading.error.has_value()) << c.token;
        EXPECT_EQ(reading.powers.power[7][9], c.value) << c.token;
        EXPECT_FALSE(std::signbit(reading.powers.power[7][9])) << c.token;
        EXPECT_EQ(reading.powers.power[7][8], 1.0) << c.token;
    }
}

TEST(SpectrumText, WhatIsNoPowerIsNamedAtItsColumn) {
    const struct {
        std::string token;
        problem what;
    } cases[] = {
        {"-1", problem::not_a_power},
        {"-0.5e-3", problem::not_a_power},
        {"+1", problem::not_a_power},
        {"inf", problem::not_a_power},
        {"nan", problem::not_a_power},
        {"0x1", problem::not_a_power},
        {"1e", problem::not_a_power},
        {"1..2", problem::not_a_power},
        {"1e400", problem::too_large},
        {"-1e400", problem::too_large},
        {"10e308", problem::too_large},
        {"0.00001e320", problem::too_large},
        {"99999999999e300", problem::too_large},
        // 1e350: the digits, not the exponent, put it above.
        {"1" + std::string(400, '0') + "e-50", problem::too_large},
    };
    for (const auto& c : cases) {
        // Line 5, the 11th number: ten "1 " before it.
        const spectrum_text_reading reading = parse_spectrum_text(grid(63, 64, 4, 10, c.token));
        ASSERT_TRUE(reading.error.has_value()) << c.token;
        EXPECT_EQ(reading.error->what, c.what) << c.token;
        EXPECT_EQ(reading.error->line, 5u) << c.token;
        EXPECT_EQ(reading.error->column, 21u) << c.token;
        EXPECT_EQ(reading.error->token, c.token);
    }
}

struct shape_case {
    std::string name;
    std::string text;
    problem what;
    std::size_t line;
    std::size_t column;
    int count = 0;
};

class SpectrumTextShape : public testing::TestWithParam<shape_case> {};

TEST_P(SpectrumTextShape, TheFirstThingWrongAndWhere) {
    const shape_case& c = GetParam();
    const spectrum_text_reading reading = parse_spectrum_text(c.text);
    ASSERT_TRUE(reading.error.has_value());
    EXPECT_EQ(reading.error->what, c.what);
    EXPECT_EQ(reading.error->line, c.line);
    EXPECT_EQ(reading.error->column, c.column);
    EXPECT_EQ(reading.error->count, c.count);
}

// A line of n one-character numbers is 2n - 1 characters long.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpectrumTextShape,
    testing::Values(
        shape_case{"empty", "", problem::missing_lines, 1, 1, 0},
        shape_case{"blank_only", "\n \n\t\n", problem::missing_lines, 4, 1, 0},
        shape_case{"one_short", grid(62, 64), problem::missing_lines, 63, 1, 62},
        // Blank lines count as lines of the text, not as lines of powers.
        shape_case{"blank_between", grid(30, 64) + "\n\n" + grid(32, 64), problem::missing_lines,
                   65, 1, 62},
        shape_case{"short_line", grid(2, 64) + grid(1, 63), problem::short_line, 3, 126, 63},
        // A line of commas holds no numbers: it is not blank.
        shape_case{"commas", grid(3, 64) + ",,\n", problem::short_line, 4, 3, 0},
        shape_case{"extra_number", grid(10, 64) + grid(1, 65), problem::extra_number, 11, 129},
        shape_case{"extra_line", grid(64, 64), problem::extra_line, 64, 1},
        shape_case{"the_first_of_two", grid(2, 63) + grid(63, 64), problem::short_line, 1, 126, 63},
        shape_case{"long_line", grid(5, 64) + std::string(MAX_SPECTRUM_LINE + 1, ' '),
                   problem::long_line, 6, MAX_SPECTRUM_LINE + 1},
        // Too long comes before there being one line too many.
        shape_case{"long_extra_line", grid(63, 64) + std::string(MAX_SPECTRUM_LINE + 1, '1'),
                   problem::long_line, 64, MAX_SPECTRUM_LINE + 1}),
    [](const auto& info) { return info.param.name; });

TEST(SpectrumText, ALineOfTheLongestLengthIsFine) {
    std::string text = grid(63, 64);
    const std::size_t first_end = text.find('\n');
    text.insert(first_end, MAX_SPECTRUM_LINE - first_end, ' ');
    ASSERT_EQ(text.find('\n'), MAX_SPECTRUM_LINE);
    EXPECT_FALSE(parse_spectrum_text(text).error.has_value());
}

TEST(SpectrumTextReader, StopsAtTheFirstError) {
    const std::string row = grid(1, 64).substr(0, 127);
    spectrum_text_reader reader;
    EXPECT_TRUE(reader.add_line(row));
    EXPECT_TRUE(reader.add_line(""));
    EXPECT_FALSE(reader.add_line("1 x"));
    for (int i = 0; i < 70; ++i)
        EXPECT_FALSE(reader.add_line(row));
    EXPECT_FALSE(reader.finish());
    ASSERT_TRUE(reader.error().has_value());
    EXPECT_EQ(reader.error()->what, problem::not_a_power);
    EXPECT_EQ(reader.error()->line, 3u);
    EXPECT_EQ(reader.error()->column, 3u);
    EXPECT_EQ(reader.error()->token, "x");
}

TEST(SpectrumText, WrittenValuesReadBackExactly) {
    const double values[] = {0.0,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             0.1,
                             1.0 / 3.0,
                             std::nextafter(1.0, 2.0),
                             123456.789,
                             1e-300,
                             std::numeric_limits<double>::max()};
    spectrum powers;
    std::size_t n = 0;
    for (auto& row : powers.power) {
        for (double& p : row) {
            p = values[n % std::size(values)] * (n % 7 == 0 ? 1.0 : 0.5);
            ++n;
        }
    }
    const std::string text = format_spectrum_text(powers);

    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        const std::string line = text.substr(at, text.find('\n', at) - at);
        EXPECT_EQ(std::count(line.begin(), line.end(), ' '), SPECTRUM_TONES - 1) << line;
        ++lines;
    }
    EXPECT_EQ(lines, static_cast<std::size_t>(SPECTRUM_SYMBOLS));
    EXPECT_EQ(text.back(), '\n');

    const spectrum_text_reading back = parse_spectrum_text(text);
    ASSERT_FALSE(back.error.has_value());
    EXPECT_EQ(back.powers.power, powers.power);
}

}  // namespace
