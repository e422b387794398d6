// SPDX-License-Identifier: MIT
#include "jt65/driver/console_input.h"
#include "support/temp_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Pins down how console answers become numbers and how much input each read uses up. Conversion of
// a word to an error count is checked on plain strings. The reads go through rest_after, which
// runs one read on a temporary file and returns the text that read left behind, so most cases fix
// both the value and the remainder. The long-word test joins the two halves by converting the word
// a read has kept.
TEST(ErrorCount, LeadingNumberWithinRange) {
    // The count is the leading decimal number after at most one sign. A number outside 0..63
    // becomes 0 instead of being clamped, so "63" gives 63 but "64" gives 0. Leading zeros do not
    // matter, and digits too many for an int also give 0.
    const struct {
        const char* word;
        int count;
    } cases[] = {{"0", 0},
                 {"7", 7},
                 {"63", 63},
                 {"64", 0},
                 {"100", 0},
                 {"1000", 0},
                 {"-1", 0},
                 {"+5", 5},
                 {"0025", 25},
                 {"7x", 7},
                 {"abc", 0},
                 {"", 0},
                 {"-", 0},
                 {"+", 0},
                 {"-x1", 0},
                 {"x7", 0},
                 {"25.9", 25},
                 {"000000000000000000000000000063", 63},
                 {"99999999999999999999999", 0},
                 {"63abc", 63},
                 {"--5", 0}};
    for (auto c : cases)
        EXPECT_EQ(error_count_of(c.word), c.count) << '"' << c.word << '"';
}

// Feeds `input` to a read and reports what is left unread afterwards.
template <typename Read>
std::string rest_after(const std::string& input, Read read) {
    testfile::TempFile in(input);
    // The read and read_rest use the same stream, so the remainder starts exactly where the read
    // stopped.
    read(in.get());
    return testfile::read_rest(in.get());
}

TEST(ConsoleReads, DigitTakesOneCharacter) {
    // Leading white space, line ends included, is skipped and one digit is taken: "  \n\n12\n"
    // gives 1 and leaves "2\n". A letter stays unread, but a sign is consumed even though it
    // yields the fallback -1, so "+7" leaves "7".
    const struct {
        const char* input;
        int value;
        const char* rest;
    } cases[] = {{"3\n", 3, "\n"},   {"  \n\n12\n", 1, "2\n"},
                 {"x\n", -1, "x\n"}, {"-\n", -1, "\n"},
                 {"+7", -1, "7"},    {"", -1, ""},
                 {"\n\n", -1, ""},   {"0", 0, ""}};
    for (auto c : cases) {
        int value = 99;
        const std::string rest =
            rest_after(c.input, [&](std::FILE* in) { value = read_digit(in, -1); });
        EXPECT_EQ(value, c.value) << '"' << c.input << '"';
        EXPECT_EQ(rest, c.rest) << '"' << c.input << '"';
    }
}

TEST(ConsoleReads, WordStopsAtWhiteSpace) {
    // The white space that ends a word stays unread for the next read, while white space before it
    // is consumed. Input of nothing but white space is used up and gives an empty word.
    const struct {
        const char* input;
        const char* word;
        const char* rest;
    } cases[] = {{"2\n", "2", "\n"},
                 {"\n\n  7x y\n", "7x", " y\n"},
                 {"", "", ""},
                 {" \n ", "", ""},
                 {"abc", "abc", ""}};
    for (auto c : cases) {
        std::string word;
        const std::string rest = rest_after(c.input, [&](std::FILE* in) { word = read_word(in); });
        EXPECT_EQ(word, c.word) << '"' << c.input << '"';
        EXPECT_EQ(rest, c.rest) << '"' << c.input << '"';
    }
}

// Words far longer than what is kept: the word is consumed whole, and what is kept stands for
// the count the whole word does.
TEST(ConsoleReads, LongWordIsKeptShortWithTheSameCount) {
    const std::string zeros(100000, '0');
    // Named, not a temporary: GCC 12 at -O3 takes "12" + a moved temporary for an overflow.
    const std::string long_x(100000, 'x');
    // Keeping a plain prefix would fail here: zeros + "25" would shrink to 0. In the case of 63
    // zeros, a 1 and ten more zeros, a cut just after the 1 would read as 1, although the whole
    // number is far above 63 and counts as 0.
    const struct {
        std::string word;
        int count;
    } cases[] = {
        {zeros + "25", 25},
        {zeros + "7x", 7},
        {zeros + "77", 0},
        {zeros + "10", 10},
        {"+" + zeros + "63", 63},
        {"-" + zeros + "5", 0},
        {zeros, 0},
        {zeros + "x7", 0},
        {std::string(63, '0') + "1" + std::string(10, '0'), 0},
        {std::string(100000, '7'), 0},
        {"12" + long_x + "34", 12},
        {"x" + zeros + "5", 0},
    };
    for (const auto& c : cases) {
        std::string word;
        // The "\n0\n" after the word stands for the next answer, so a read that stops early or
        // runs on changes the remainder.
        const std::string rest =
            rest_after(c.word + "\n0\n", [&](std::FILE* in) { word = read_word(in); });
        const std::string shown =
            c.word.substr(0, 12) + "... (" + std::to_string(c.word.size()) + " characters)";
        EXPECT_LE(word.size(), WORD_KEPT) << shown;
        EXPECT_EQ(error_count_of(word), c.count) << shown;
        // Compares with the unshortened word as well as the table, so shortening itself is shown
        // not to change the count.
        EXPECT_EQ(error_count_of(word), error_count_of(c.word)) << shown;
        EXPECT_EQ(rest, "\n0\n") << shown;
    }
}

TEST(ConsoleReads, IntegerConsumesSignAndDigits) {
    // Only consumption is checked, since the lambda drops any result: " -5x" loses its blank, sign
    // and digit, while "q\n" stays whole.
    const struct {
        const char* input;
        const char* rest;
    } cases[] = {{"12\n", "\n"}, {" -5x", "x"}, {"q\n", "q\n"}, {"", ""}};
    for (auto c : cases) {
        EXPECT_EQ(rest_after(c.input, [](std::FILE* in) { read_integer(in); }), c.rest)
            << '"' << c.input << '"';
    }
}

}  // namespace
