// SPDX-License-Identifier: MIT
#include "jt65/message/callsign.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "jt65/message/word.h"
#include "test_support.h"

namespace {

// Pins the coding of call signs as single integers, the way back to text, and the stripping of
// parts around a slash. A word goes into a CallBuffer, pack_call_word returns the number together
// with the accept flag, and unpack_call_value gives the text again. Packing may rewrite the
// caller's buffer, so several tests look at the buffer afterwards. Outputs start as UNTOUCHED,
// which makes a value that was not written recognizable.
constexpr int UNTOUCHED = -12345;

struct CallBuffer {
    char buf[13] = {};
    // Copying at most 12 characters into the zeroed 13 leaves the last byte as terminator,
    // whatever the length of the text.
    explicit CallBuffer(const char* text) { std::strncpy(buf, text, 12); }
};

struct CallPack {
    int nc = UNTOUCHED;
    int text = UNTOUCHED;
};

// Taken by reference because the callers inspect the padding that packing leaves in the buffer.
CallPack pack_call_word(CallBuffer& w) {
    CallPack r;
    pack_callsign(w.buf, &r.nc, &r.text);
    return r;
}

std::string unpack_call_value(int nc) {
    char buf[13];
    // The '#' fill makes a position that unpacking skips visible in the returned text.
    std::memset(buf, '#', sizeof buf);
    unpack_callsign(nc, buf);
    return buf;
}

struct CallCase {
    const char* word;
    int nc;                // -1: rejected
    const char* unpacked;  // null: the value is no plain call sign
};

// Six positions with 37, 36, 10, 27, 27 and 27 values form the number. "0Q8ZXW" has 0, 26, 8, 25,
// 23, 22, which gives 5293912. When the digit comes second, as in "A1", the word moves one place
// right behind a blank worth 36. CQ, QRZ and "CQ nnn" lie above the call signs at CALL_SPACE + 1,
// + 2 and + 3 + nnn.
const CallCase CALL_CASES[] = {
    {"Q5ZKV", 260326191, "Q5ZKV "},
    {"QX2VM", 190783295, "QX2VM "},
    {"0Q8ZXW", 5293912, "0Q8ZXW"},
    {"q5zkv", 260326191, "Q5ZKV "},
    {"CQ", 262177561, nullptr},
    {"QRZ", 262177562, nullptr},
    {"CQ 123", 262177686, nullptr},
    {"CQ 000", CALL_SPACE + 3, nullptr},
    {"CQ 999", CALL_SPACE + 3 + 999, nullptr},
    {"73", 256548221, "73    "},
    {"A1", 257099345, "A1    "},
    {"AB1", 73063295, "AB1   "},
    {"Z9", 262177559, "Z9    "},
    {"0Q8ZXW/AB", 5293912, "0Q8ZXW"},
    {"RRR", -1, nullptr},
    {"", -1, nullptr},
    {"Q5ZKVX", -1, nullptr},
    {"Q5ZK.", -1, nullptr},
    {"A.1", -1, nullptr},
};

TEST(PackCallsign, CodesTheKnownWords) {
    for (const auto& c : CALL_CASES) {
        SCOPED_TRACE(std::string("word \"") + c.word + "\"");
        CallBuffer w(c.word);
        const auto r = pack_call_word(w);
        if (c.nc < 0) {
            EXPECT_EQ(r.text, -1);
            EXPECT_EQ(r.nc, UNTOUCHED) << "a rejected word must leave nc alone";
        } else {
            EXPECT_EQ(r.text, 0);
            EXPECT_EQ(r.nc, c.nc);
        }
        if (c.unpacked != nullptr) {
            EXPECT_EQ(unpack_call_value(c.nc), c.unpacked);
        }
    }
}

// Padding to six characters happens even when the word is then coded as CQ or, like the empty
// word, rejected. Words of six or more characters here stay as they were.
TEST(PackCallsign, PadsTheCallersWordInPlace) {
    const struct {
        const char* word;
        const char* after;
    } cases[] = {{"QX2VM", "QX2VM "},
                 {"CQ", "CQ    "},
                 {"", "      "},
                 {"0Q8ZXW", "0Q8ZXW"},
                 {"0Q8ZXW/AB", "0Q8ZXW/AB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        CallBuffer w(c.word);
        pack_call_word(w);
        EXPECT_STREQ(w.buf, c.after);
    }
}

TEST(UnpackCallsign, GivesSixCharactersForTheEndsOfTheRange) {
    EXPECT_EQ(unpack_call_value(0), "000AAA");
    EXPECT_EQ(unpack_call_value(1), "000AAB");
    // The highest value has a blank in the first position; unpacking moves it to the end, so the
    // text still has six characters.
    EXPECT_EQ(unpack_call_value(CALL_SPACE - 1), "Z9    ");
}

TEST(CallsignAffix, StripsPrefixAndOneCharacterSuffix) {
    const struct {
        const char* word;
        const char* after;
    } cases[] = {
        {"0Q8ZXW/4", "0Q8ZXW"},         {"XX/0Q8ZXW", "0Q8ZXW"}, {"QX2VM/P", "QX2VM"},
        {"0Q8ZXW/AB", "0Q8ZXW/AB"},     {"AB/CD", "AB/CD"},      {"0Q8ZXW", "0Q8ZXW"},
        {"0Q8ZXW/", "0Q8ZXW/"},         {"/ABC", "ABC"},         {"ABCDEFGHIJ/K", "ABCDEFGHIJ"},
        {"A/BCDEFGHIJK", "BCDEFGHIJK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        CallBuffer w(c.word);
        // Starts at 99 so that the 0 expected below must have been written by the call, whether or
        // not anything was stripped.
        int k = 99;
        strip_callsign_affix(w.buf, &k);
        EXPECT_STREQ(w.buf, c.after);
        EXPECT_EQ(k, 0);
    }
}

// "3DA0" is one character too long for the six positions: the "A" is dropped when packing and
// put back when unpacking.
TEST(CallsignPrefix3DA0, DropsTheAWhenPackingAndRestoresItWhenUnpacking) {
    // "3D0RU ": digits 3, 13, 0, then R = 17, U = 20 and the blank 26 counted from 'A'.
    constexpr int expected = ((((3 * 36 + 13) * 10 + 0) * 27 + 17) * 27 + 20) * 27 + 26;
    CallBuffer w("3DA0RU");
    const auto r = pack_call_word(w);
    EXPECT_EQ(r.text, 0);
    EXPECT_EQ(r.nc, expected);
    EXPECT_STREQ(w.buf, "3D0RU ") << "the word is judged as \"3D0RU \"";
    // Putting the "A" back makes the text seven characters long, one more than other call signs
    // unpack to.
    EXPECT_EQ(unpack_call_value(expected), "3DA0RU ");

    CallBuffer lower("3da0ru");
    EXPECT_EQ(pack_call_word(lower).text, -1) << "only the upper-case prefix is rewritten";

    CallBuffer longer("3DA0ABC");
    const auto rl = pack_call_word(longer);
    EXPECT_EQ(rl.text, 0);
    EXPECT_STREQ(longer.buf, "3D0ABC");
    EXPECT_EQ(unpack_call_value(rl.nc), "3DA0ABC");
}

TEST(CallsignRoundTrip, EveryCallValueSurvivesUnpackingAndPacking) {
    std::mt19937 gen(777);
    // A failed ASSERT returns only from this lambda, so the remaining values are still checked.
    auto check = [](int nc) {
        CallBuffer w(unpack_call_value(nc).c_str());
        const auto r = pack_call_word(w);
        ASSERT_TRUE(r.text == 0 && r.nc == nc)
            << "value " << nc << " unpacked as \"" << unpack_call_value(nc) << "\" packs to "
            << r.nc << " with flag " << r.text;
    };
    check(0);
    check(CALL_SPACE - 1);
    // The range holds over 262 million values, so it is sampled; the fixed seed repeats the same
    // sample on each run, and both ends are checked separately above.
    for (int i = 0; i < 200000; ++i)
        check(static_cast<int>(gen() % CALL_SPACE));
}

}  // namespace
