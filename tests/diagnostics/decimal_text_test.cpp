// SPDX-License-Identifier: MIT
// The reading of decimal text that stands in for a missing floating-point from_chars must agree
// with the library's own wherever the library has one.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "jt65/diagnostics/decimal_text.h"

namespace {

// Checks the portable reader and writer of doubles against fixed tables and against
// std::from_chars and std::to_chars. Reads to be compared go through read_with, which keeps the
// stopping offset, the error and the value left behind, so two readers can be matched field by
// field. Written text must read back as the same number and also equal the library's text
// character for character.
struct reading {
    std::ptrdiff_t stop;
    std::errc error;
    double value;
};

// Takes any callable with the from_chars shape: first, last and a double to fill, returning a
// pointer and an error. The pointer becomes an offset, since a table can't hold an address.
template <class Read>
reading read_with(const std::string& text, Read read) {
    double value = -12345.0;  // untouched on an error
    const auto [stop, error] = read(text.data(), text.data() + text.size(), value);
    return {stop - text.data(), error, value};
}

// An exponent without digits is not consumed: "1e+" reads as 1 and stops after one character. A
// number out of range is still consumed whole, so "1e309" stops at 5 although it yields no value.
TEST(ReadDouble, PortableReadingOfATable) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        std::ptrdiff_t stop;  // characters read; 0 with invalid_argument
        std::errc error;
        double value;  // when read
    } rows[] = {
        {"12.5", 4, std::errc{}, 12.5},
        {"-0.25e2x", 7, std::errc{}, -25.0},
        {".5", 2, std::errc{}, 0.5},
        {"5.", 2, std::errc{}, 5.0},
        {"1e", 1, std::errc{}, 1.0},
        {"1e+", 1, std::errc{}, 1.0},
        {"0x10", 1, std::errc{}, 0.0},
        {"Infinity", 8, std::errc{}, inf},
        {"-inf", 4, std::errc{}, -inf},
        {"1e309", 5, std::errc::result_out_of_range, 0},
        {"1e-400", 6, std::errc::result_out_of_range, 0},
        {"+1", 0, std::errc::invalid_argument, 0},
        {" 1", 0, std::errc::invalid_argument, 0},
        {".", 0, std::errc::invalid_argument, 0},
        {"", 0, std::errc::invalid_argument, 0},
        {"-", 0, std::errc::invalid_argument, 0},
    };
    for (const auto& row : rows) {
        const std::string text = row.text;
        const reading got = read_with(text, jt65::read_double_portable);
        EXPECT_EQ(got.stop, row.stop) << '"' << text << '"';
        EXPECT_EQ(got.error, row.error) << '"' << text << '"';
        // On an error the starting value must survive, which shows that the reader wrote nothing.
        EXPECT_EQ(got.value, row.error == std::errc{} ? row.value : -12345.0) << '"' << text << '"';
    }
}

#if defined(__cpp_lib_to_chars)
TEST(ReadDouble, PortableReadingAgreesWithFromChars) {
    const char* const tokens[] = {
        "0",
        "-0",
        "1",
        "12.5",
        ".5",
        "5.",
        ".",
        "-.",
        "-",
        "",
        "+1",
        " 1",
        "1 ",
        "1,2",
        "3.14159265358979323846264338327950288",
        "1e5",
        "1E-5",
        "1e",
        "1e+",
        "1e-",
        "2e+3x",
        "1.7976931348623157e308",
        "1.8e308",
        "1e309",
        "-1e309",
        "123456789e300",
        "4.9e-324",
        "2.2250738585072014e-308",
        "1e-320",
        "1e-400",
        "-1e-400",
        "0e-99999",
        "0.000e99999",
        "0x1p3",
        "0x10",
        "inf",
        "-inf",
        "INF",
        "Infinity",
        "infinit",
        "infinityx",
        "nan",
        "-NaN",
        "nan()",
        "nan(abc_1)",
        "nan(",
        "nan(a-b)",
        "in",
        "na",
        "e5",
        "1..2",
        "00012",
        "9007199254740993",
        "0.1e-2",
        "1e0000000000000000000000000001",
    };
    for (const char* token : tokens) {
        const std::string text = token;
        const reading portable = read_with(text, jt65::read_double_portable);
        // from_chars is an overloaded name and can't be deduced as a template argument, so a
        // lambda picks the double overload.
        const reading library = read_with(
            text, [](const char* f, const char* l, double& v) { return std::from_chars(f, l, v); });
        EXPECT_EQ(portable.stop, library.stop) << '"' << text << '"';
        EXPECT_EQ(portable.error, library.error) << '"' << text << '"';
        // NaN is unequal to itself and its payload may vary, so only its being NaN and its sign
        // are compared.
        if (std::isnan(library.value)) {
            EXPECT_TRUE(std::isnan(portable.value)) << '"' << text << '"';
            EXPECT_EQ(std::signbit(portable.value), std::signbit(library.value)) << text;
        } else {
            // Comparing bytes tells -0 from 0, which == would not. After an error it compares what
            // each reader left of the same starting value.
            EXPECT_EQ(std::memcmp(&portable.value, &library.value, sizeof(double)), 0)
                << '"' << text << "\": " << portable.value << " against " << library.value;
        }
    }
}

#endif

TEST(WriteDouble, PortableTextIsTheLibrarysAndReadsBack) {
    std::vector<double> values = {-0.0,
                                  1000.0,
                                  1e-5,
                                  123.456,
                                  0.001,
                                  1e21,
                                  1e-7,
                                  65536.0,
                                  0.5,
                                  0x1p-1022,
                                  0x1p60,
                                  -2.5e-300,
                                  0.0,
                                  1.0,
                                  0.1,
                                  1.0 / 3,
                                  1e-300,
                                  4.9e-324,
                                  1.7976931348623157e308,
                                  123456789.0,
                                  2.5e-7,
                                  1e22,
                                  0.30000000000000004};
    // A fixed seed gives the same 2000 values on every run, so a failure can be repeated. The
    // unsigned product wraps modulo 2^64, as the generator needs.
    std::uint64_t state = 12345;
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The shift binds before the mask and clears the sign bit. The mask also clears the lowest
        // exponent bit, so an exponent field of 0x7ff, infinity or NaN, becomes 0x7fe, the largest
        // finite one.
        const auto bits = state >> 1 & 0x7fefffffffffffffu;  // finite, non-negative
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    for (const double value : values) {
        // The longest shortest form of a double takes 24 characters, as in
        // -1.7976931348623157e+308, so 32 leave room. No terminator is relied on; the returned end
        // gives the length.
        char text[32];
        char* end = jt65::write_double_portable(text, text + sizeof text, value);
        double back = -1;
        const auto [stop, error] = jt65::read_double(text, end, back);
        // The whole text must be consumed. Since -0.0 == 0.0, a lost sign on zero passes here and
        // is caught by the text comparison below.
        EXPECT_TRUE(error == std::errc{} && stop == end && back == value)
            << std::string(text, end) << " for " << value;
        // Where the library writes doubles, the very text it writes.
        char shortest[32];
        // Plain to_chars picks the shorter of fixed and scientific form, and fixed on a tie: 1e-5
        // gives "1e-05", while 0.001 stays "0.001" because "1e-03" is no shorter.
        const auto to = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
        EXPECT_EQ(std::string(text, end), std::string(shortest, to)) << value;
    }
}

}  // namespace
