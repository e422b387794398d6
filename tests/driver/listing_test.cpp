// SPDX-License-Identifier: MIT
#include "jt65/driver/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the exact text print_symbols writes, captured from standard output. The listing helper
// flushes before it ends the capture, so that buffered text is included. Input from sequence and
// expected rows from line_of use the same numbering modulo 64, which lets a test name a row by its
// first value and length.
std::string listing(const char* header, const std::vector<int>& values) {
    testing::internal::CaptureStdout();
    print_symbols(header, values.data(), static_cast<int>(values.size()));
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

std::string line_of(int first, int count) {
    std::string s;
    for (int v = first; v < first + count; ++v) {
        // Values below 10 get a leading blank to fill two columns, and each value is followed by a
        // blank, even the last of a row.
        if (v % 64 < 10) s += ' ';
        s += std::to_string(v % 64);
        s += ' ';
    }
    return s;
}

std::vector<int> sequence(int count) {
    std::vector<int> v(count);
    for (int i = 0; i < count; ++i)
        v[i] = i % 64;
    return v;
}

TEST(Listing, TwelveValuesOnOneLine) {
    const std::string out =
        listing("*--(A)Packed data(12)--*", {0, 5, 9, 10, 42, 63, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(out, "*--(A)Packed data(12)--*\n 0  5  9 10 42 63  1  2  3  4  5  6 \n");
}

TEST(Listing, LineBreaksEveryTwentyOne) {
    // A full last row is followed by its own break and then the closing newline, so 21 and 63
    // values end in an empty line, while 22 values do not.
    EXPECT_EQ(listing("H", sequence(63)),
              "H\n" + line_of(0, 21) + "\n" + line_of(21, 21) + "\n" + line_of(42, 21) + "\n\n");
    EXPECT_EQ(listing("H", sequence(21)), "H\n" + line_of(0, 21) + "\n\n");
    EXPECT_EQ(listing("H", sequence(22)), "H\n" + line_of(0, 21) + "\n" + line_of(21, 1) + "\n");
    EXPECT_EQ(listing("H", {}), "H\n\n");
}

TEST(Listing, ValuesOutsideTwoColumns) {
    // Two columns are a minimum: 100 takes three and is not cut.
    EXPECT_EQ(listing("H", {-1, 100, 9, 10}), "H\n -1 100  9 10 \n");
}

}  // namespace
