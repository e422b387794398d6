// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "jt65/message/message.h"
#include "test_support.h"

namespace {

using message_test::free_text_of;
using message_test::is_free_text;
using message_test::join;
using message_test::pack;
using message_test::pad;
using message_test::Symbols;
using message_test::unpack;

TEST(PackMessage, PacksTheBuiltInMessages) {
    for (const auto& m : demo_messages) {
        SCOPED_TRACE(std::string("message \"") + m.stored + "\"");
        EXPECT_EQ(pack(m.stored), m.packed);
    }
}

TEST(PackMessage, UpperCasesTheCallersBuffer) {
    char msg[23] = {};
    std::strcpy(msg, "q5zkv qx2vm jo40      ");
    Symbols s{};
    pack_message(msg, s.data());
    EXPECT_STREQ(msg, "Q5ZKV QX2VM JO40      ");
    EXPECT_EQ(s, demo_messages[0].packed);
}

// Call sign values worked out by hand from the six positions: 27^3 = 19683, 27^2 = 729.
constexpr int AB1CDE = ((10 * 36 + 11) * 10 + 1) * 19683 + 2 * 729 + 3 * 27 + 4;
constexpr int B2 = ((36 * 36 + 11) * 10 + 2) * 19683 + 26 * 729 + 26 * 27 + 26;

// Messages that go structured, with their three field values.
TEST(PackMessage, CodesStructuredMessages) {
    const struct {
        const char* text;
        int nc1;
        int nc2;
        int ng;
    } cases[] = {
        {"Q5ZKV QX2VM           ", 260326191, 190783295, 32401},
        {"Q5ZKV QX2VM 000       ", 260326191, 190783295, 32401},
        {"Q5ZKV QX2VM", 260326191, 190783295, 32401},  // no padding at all
        {"Q5ZKV QX2VM ", 260326191, 190783295, 32401},
        {"XX/0Q8ZXW QX2VM JO40", 5293912, 190783295, 15440},
        {"QX2VM/P Q5ZKV JO40", 190783295, 260326191, 15440},
        {"QX2VM CQ JO40", 190783295, 262177561, 15440},
        {"QX2VM QRZ JO40", 190783295, 262177562, 15440},
        {"CQ 123 0Q8ZXW PM95", 262177686, 5293912, 3725},
        {"cq 123 0q8zxw pm95", 262177686, 5293912, 3725},
        {"CQ 000 0Q8ZXW", 262177563, 5293912, 32401},
        {"CQ 327 0Q8ZXW JO40", 262177563 + 327, 5293912, 15440},
        {"Q5ZKV QX2VM RO45", 260326191, 190783295, 1045},
        {"Q5ZKV QX2VM jo40ab", 260326191, 190783295, 15440},
        {"Q5ZKV QX2VM GG66", 260326191, 190783295, 20406},
        {"Q5ZKV QX2VM RRR", 260326191, 190783295, 32463},
        {"Q5ZKV QX2VM 73", 260326191, 190783295, 32464},
        {"Q5ZKV QX2VM R-15", 260326191, 190783295, 32446},
        {"Q5ZKV QX2VM JO40 XYZ", 260326191, 190783295, 15440},  // a fourth word is ignored
        // twelve characters fit; the call sign is coded from the first six, "AB1CDE"
        {"AB1CDEFGHIJK QX2VM", AB1CDE, 190783295, 32401},
        {"A1 AB1CDEFGHIJK JO40", 257099345, AB1CDE, 15440},
        {"A1 B2 JO40AB", 257099345, B2, 15440},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("message \"") + c.text + "\"");
        const auto f = join(pack(c.text));
        EXPECT_EQ(f.nc1, c.nc1);
        EXPECT_EQ(f.nc2, c.nc2);
        EXPECT_EQ(f.ng, c.ng);
    }
}

TEST(PackMessage, SendsUncodableMessagesAsFreeText) {
    const char* const cases[] = {
        "Q5ZKV QX2VM JO4",
        " Q5ZKV QX2VM JO40",
        "RRR",
        "73",
        "Q5ZKV",
        "",
        "Q5ZKV  QX2VM JO40",
        "QX2VM HIS 000",
        "CQ 123",
        "CQ 12 QX2VM",
        "CQ 1234 QX2VM",
        // third words that are neither reply, report nor locator
        "Q5ZKV QX2VM -T7",
        "Q5ZKV QX2VM -Z9",
        "Q5ZKV QX2VM R-Z9",
        "Q5ZKV QX2VM -A0",
        "Q5ZKV QX2VM -",
        "Q5ZKV QX2VM R-",
        "Q5ZKV QX2VM -5",
        "Q5ZKV QX2VM -00",
        "Q5ZKV QX2VM -31",
        "Q5ZKV QX2VM -99",
        "Q5ZKV QX2VM R-00",
        "Q5ZKV QX2VM R-31",
        "Q5ZKV QX2VM ROGER",
        "Q5ZKV QX2VM RRRR",
        "Q5ZKV QX2VM 73X",
        "Q5ZKV QX2VM TA00",
        "Q5ZKV QX2VM SA00",
        "Q5ZKV QX2VM AS00",
        // words longer than their fields
        "AB1CDEFGHIJKL QX2VM",
        "A1 AB1CDEFGHIJKL JO40",
        "A1 B2 JO40ABC",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("message \"") + text + "\"");
        const Symbols s = pack(text);
        EXPECT_TRUE(is_free_text(s));
        EXPECT_EQ(unpack(s), free_text_of(text));
    }
}

TEST(PackMessage, FreeTextWithZeroTextPartKeepsOnlyTheMark) {
    EXPECT_EQ(pack("QX2VM HIS 000"), (Symbols{39, 47, 48, 31, 35, 24, 8, 13, 54, 8, 0, 0}));
    EXPECT_EQ(pack("RRR"), demo_messages[5].packed) << "no padding needed";
}

// Bytes after the NUL are no message characters, whatever they hold.
TEST(PackMessage, ReadsNothingPastTheEndOfTheText) {
    const struct {
        const char* text;  // before the NUL
        const char* tail;  // after it
    } cases[] = {{"Q5ZKV", " QX2VM JO40"}, {"Q5ZKV QX2VM", " JO40"}, {"RRR", "xx yy zz"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char msg[23];
        std::memset(msg, 0, sizeof msg);
        std::strcpy(msg, c.text);
        std::memcpy(msg + std::strlen(c.text) + 1, c.tail, std::strlen(c.tail));
        const std::string before(msg, sizeof msg);
        Symbols s{};
        pack_message(msg, s.data());
        EXPECT_EQ(s, pack(c.text));
        EXPECT_EQ(std::string(msg + std::strlen(c.text), 23 - std::strlen(c.text)),
                  before.substr(std::strlen(c.text)))
            << "the tail must not be upper-cased either";
    }
}

// A text of 22 characters needs no NUL inside the caller's 23 bytes; position 22 is no
// message character (read, it would turn the report into "-089"). On the heap so that an
// address sanitizer sees any read past the 23 bytes.
TEST(PackMessage, TakesTwentyTwoCharactersWhenThereIsNoNul) {
    auto msg = std::make_unique<char[]>(23);
    std::memcpy(msg.get(), "XXXXXX/Q5ZKV QX2VM -089", 23);
    Symbols s{};
    pack_message(msg.get(), s.data());
    const auto f = join(s);
    EXPECT_EQ(f.nc1, 260326191);
    EXPECT_EQ(f.nc2, 190783295);
    EXPECT_EQ(f.ng, 32409);
}

}  // namespace
