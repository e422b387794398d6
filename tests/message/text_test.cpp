// SPDX-License-Identifier: MIT
#include "jt65/message/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "test_support.h"

namespace {

using message_test::pad;
using message_test::pick_char;

// Checks the free-text coder, which carries 13 characters in three integers. pack_chars and
// unpack_fields wrap the two directions; a table pins known field values, and random runs send
// texts both ways or hand the decoder arbitrary integers. A character's position in this string is
// its code, so the order matters: '0' is 0, the blank 36, '?' 41.
constexpr const char* ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ +-./?";

// A field that pack_text leaves unset stays at -1, which the range checks of the random test
// reject.
struct Fields {
    int nc1 = -1;
    int nc2 = -1;
    int ng = -1;
};

Fields pack_chars(const std::string& chars) {
    Fields f;
    pack_text(chars.c_str(), &f.nc1, &f.nc2, &f.ng);
    return f;
}

// The 23 bytes unpack_text writes, checked for their NUL and for nothing written past it.
std::string unpack_fields(int nc1, int nc2, int ng) {
    // The nine bytes beyond the interface's 23 act as a guard zone.
    char buf[32];
    std::memset(buf, '#', sizeof buf);
    unpack_text(nc1, nc2, ng, buf);
    EXPECT_EQ(buf[22], '\0');
    for (std::size_t i = 23; i < sizeof buf; ++i)
        EXPECT_EQ(buf[i], '#') << "byte " << i;
    // The length is fixed at 22, so a NUL written too early stays in the string and fails the
    // caller's comparison.
    return std::string(buf, 22);
}

struct TextCase {
    const char* name;
    std::string chars;  // at least 13
    // A negative value means that no field values are pinned and only the returned text is
    // compared.
    int nc1;
    int nc2;
    int ng;
    std::string unpacked;  // 22 characters
};

// Question marks show the layout: five of them give 42^5 - 1 = 130691231, and the last three give
// 74087 = 2 * 32768 + 8551. ng takes 8551; the two bits left over, 0 and 1, become the lowest bits
// of nc1 and nc2, hence 261382462 and 261382463.
const TextCase CASES[] = {
    {"RRR", pad("RRR", 22), 172130689, 229506552, 32284, pad("RRR", 22)},
    {"73", pad("73", 22), 44138377, 229506552, 32284, pad("73", 22)},
    {"thirteen blanks", pad("", 13), 229506553, 229506552, 32284, pad("", 22)},
    {"thirteen zeros", "0000000000000", 0, 0, 0, pad("0000000000000", 22)},
    {"thirteen question marks", "?????????????", 261382462, 261382463, 8551,
     pad("?????????????", 22)},
    {"unknown character", "HELLO WORLD?!", 107948028, 228870726, 24690, pad("HELLO WORLD?", 22)},
    {"lower case codes as blanks", "hello        ", 229506553, 229506552, 32284, pad("", 22)},
    {"only 13 characters travel", "ABCDEFGHIJKLMNOPQRSTUV", -1, -1, -1, pad("ABCDEFGHIJKLM", 22)},
};

TEST(FreeText, CodesTheKnownTexts) {
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.name);
        const auto f = pack_chars(c.chars);
        if (c.nc1 >= 0) {
            EXPECT_EQ(f.nc1, c.nc1);
            EXPECT_EQ(f.nc2, c.nc2);
            EXPECT_EQ(f.ng, c.ng);
        }
        EXPECT_EQ(unpack_fields(f.nc1, f.nc2, f.ng), c.unpacked);
        EXPECT_EQ(unpack_fields(f.nc1, f.nc2, f.ng + 32768), c.unpacked)
            << "the free-text mark must not change the text";
    }
}

TEST(FreeText, RandomTextsOfTheAlphabetRoundTrip) {
    std::mt19937 gen(4242);
    for (int i = 0; i < 20000; ++i) {
        std::string chars(13, ' ');
        for (char& c : chars)
            c = pick_char(gen, ALPHABET);
        const auto f = pack_chars(chars);
        // The largest nc1 or nc2 is 2 * 42^5 - 1 = 261382463, just under 2^28.
        ASSERT_TRUE(f.nc1 >= 0 && f.nc1 < (1 << 28) && f.nc2 >= 0 && f.nc2 < (1 << 28) &&
                    f.ng >= 0 && f.ng < 32768)
            << "\"" << chars << "\" gives " << f.nc1 << ' ' << f.nc2 << ' ' << f.ng;
        ASSERT_EQ(unpack_fields(f.nc1, f.nc2, f.ng), pad(chars, 22)) << "iteration " << i;
    }
}

TEST(FreeText, AnyReceivedValuesGiveAlphabetCharacters) {
    std::mt19937 gen(99);
    for (int i = 0; i < 20000; ++i) {
        // The cast also yields negative values, which no packed text produces.
        const auto nc1 = static_cast<int>(gen());
        const auto nc2 = static_cast<int>(gen());
        const auto ng = static_cast<int>(gen());
        const std::string text = unpack_fields(nc1, nc2, ng);
        ASSERT_EQ(text.find_first_not_of(ALPHABET), std::string::npos)
            << nc1 << ' ' << nc2 << ' ' << ng << " gave \"" << text << "\"";
        ASSERT_EQ(text.substr(13), std::string(9, ' '));
    }
}

// The exported alphabet is the one the coder carries: each of its characters travels, and
// every other byte arrives as a blank.
TEST(FreeText, ExportedAlphabetIsWhatTravels) {
    EXPECT_EQ(FREE_TEXT_ALPHABET, ALPHABET);
    // Starts at 1 because a zero byte would end the C string handed to pack_text.
    for (int byte = 1; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const auto f = pack_chars(pad(std::string(1, c), 13));
        const bool carried = FREE_TEXT_ALPHABET.find(c) != std::string_view::npos;
        EXPECT_EQ(unpack_fields(f.nc1, f.nc2, f.ng), pad(std::string(1, carried ? c : ' '), 22))
            << "byte " << byte;
    }
}

}  // namespace
