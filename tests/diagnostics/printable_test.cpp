// SPDX-License-Identifier: MIT
#include "jt65/diagnostics/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a terminal could act on is escaped byte by byte; every other character passes whole.
TEST(Printable, EscapesControlsAndBytesThatAreNotUtf8) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"RRR 73", "RRR 73"},
        {"a\nb\x1b[2J\x7f", "a\\x0Ab\\x1B[2J\\x7F"},
        // C1 as UTF-8: U+0080, U+009B (CSI), U+009F; U+00A0 is the first that is not C1.
        {"\xc2\x80|\xc2\x9b" "2J|\xc2\x9f|\xc2\xa0", "\\xC2\\x80|\\xC2\\x9B2J|\\xC2\\x9F|\xc2\xa0"},
        // A raw C1 byte, a stray continuation byte, bytes that never start a sequence.
        {"RRR\x9b" "2JX", "RRR\\x9B2JX"},
        {"\x80\xbf\xc0\xc1\xf5\xff", "\\x80\\xBF\\xC0\\xC1\\xF5\\xFF"},
        // Overlong forms of '/' and of U+0800, a surrogate, a code point past U+10FFFF.
        {"\xc0\xaf", "\\xC0\\xAF"},
        {"\xe0\x9f\xbf", "\\xE0\\x9F\\xBF"},
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        // Sequences cut short, at the end and before an ASCII byte.
        {"ab\xe2\x82", "ab\\xE2\\x82"},
        {"\xe2\x82Z", "\\xE2\\x82Z"},
        // Well-formed: two, three and four bytes, the largest code point.
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf",
         "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf"},
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jt65::printable(c.text), c.shown) << jt65::quote_token(c.text);
}

}  // namespace
