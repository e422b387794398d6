// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "jt65/message/grid.h"
#include "jt65/message/message.h"
#include "jt65/message/word.h"
#include "support/temp_file.h"
#include "test_support.h"

namespace {

using message_test::cut;
using message_test::pack;
using message_test::pad;
using message_test::Symbols;
using message_test::unpack;

// Checks how twelve received symbols turn back into message text. Most cases build the symbols
// with cut from three field values, so the decoder can be shown values that packing a text would
// not give; others go through pack to test both directions together. The last tests cover the side
// channel for the number of a "CQ nnn" call and locators that double as affix indices. These
// constants are the packed values of the words they are named after.
constexpr int Q5ZKV = 260326191;
constexpr int QX2VM = 190783295;
constexpr int ZQ8ZXW = 5293912;  // 0Q8ZXW
constexpr int JO40 = 15440;

TEST(UnpackMessage, UnpacksTheBuiltInMessages) {
    for (const auto& m : demo_messages) {
        SCOPED_TRACE(std::string("message \"") + m.stored + "\"");
        EXPECT_EQ(unpack(m.packed), m.unpacked);
    }
}

// Field values from CALL_SPACE up are no call signs: +1 is CQ, +2 is QRZ and +3 to +1002 are CQ
// 000 to CQ 999, so +1003 is the first one past the end and reads as ".". In the second field even
// CQ and QRZ read as ".". Grid values 32400 and 32465 lie on either side of the reports and
// replies and give no third word. Zero fields are the call sign 000AAA without the free-text mark,
// but thirteen '0' characters with it.
TEST(UnpackMessage, GivesTheTextOfEachKindOfField) {
    const struct {
        const char* name;
        Symbols symbols;
        std::string text;
    } cases[] = {
        {"twelve zeros", Symbols{}, "000AAA 000AAA RA90"},
        {"mark alone", cut(0, 0, 32768), pad("0000000000000", 22)},
        {"unassigned first field", cut(CALL_SPACE, ZQ8ZXW, JO40), ". 0Q8ZXW JO40"},
        {"first field past CQ 999", cut(CALL_SPACE + 1003, ZQ8ZXW, JO40), ". 0Q8ZXW JO40"},
        {"largest first field", cut(268435455, ZQ8ZXW, JO40), ". 0Q8ZXW JO40"},
        {"QRZ", cut(CALL_SPACE + 2, ZQ8ZXW, JO40), "QRZ  0Q8ZXW JO40"},
        {"CQ in the second field", Symbols{45, 31, 7, 51, 63, 58, 2, 3, 6, 19, 49, 16},
         "QX2VM  . JO40"},
        {"QRZ in the second field", cut(QX2VM, CALL_SPACE + 2, JO40), "QX2VM  . JO40"},
        {"no third word", cut(Q5ZKV, QX2VM, 32401), "Q5ZKV  QX2VM   "},
        {"grid value 32400", cut(Q5ZKV, QX2VM, 32400), "Q5ZKV  QX2VM   "},
        {"grid value 32465", cut(Q5ZKV, QX2VM, 32465), "Q5ZKV  QX2VM   "},
        {"grid value 32767", cut(Q5ZKV, QX2VM, 32767), "Q5ZKV  QX2VM   "},
        {"report", cut(Q5ZKV, QX2VM, 32446), "Q5ZKV  QX2VM  R-15"},
        {"reply", cut(Q5ZKV, QX2VM, 32463), "Q5ZKV  QX2VM  RRR"},
        {"CQ with a number", cut(CALL_SPACE + 3 + 123, ZQ8ZXW, 3725), "CQ 123 0Q8ZXW PM95"},
        {"CQ with a small number", cut(CALL_SPACE + 3 + 7, QX2VM, JO40), "CQ 007 QX2VM  JO40"},
        {"CQ with a number and no grid", cut(CALL_SPACE + 3, QX2VM, 32401), "CQ 000 QX2VM   "},
        {"3D0 prefix comes back as 3DA0", pack("3DA0RU QX2VM JO40"), "3DA0RU  QX2VM  JO40"},
        {"3DA0 in both fields", pack("3DA0RU 3DA0ABC -30"), "3DA0RU  3DA0ABC -30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unpack(c.symbols), c.text);
    }
}

// Call signs come back padded to six characters plus a blank, so the spacing differs from what was
// sent. RO45 must stay a locator although it begins like the reply RO.
TEST(UnpackMessage, StructuredMessagesComeBackAsTheyWereSent) {
    const struct {
        const char* sent;
        const char* received;
    } cases[] = {
        {"CQ 123 0Q8ZXW PM95", "CQ 123 0Q8ZXW PM95"}, {"Q5ZKV QX2VM RO45", "Q5ZKV  QX2VM  RO45"},
        {"Q5ZKV QX2VM GG66", "Q5ZKV  QX2VM  GG66"},   {"Q5ZKV QX2VM AA00", "Q5ZKV  QX2VM  AA00"},
        {"Q5ZKV QX2VM JI09", "Q5ZKV  QX2VM  JI09"},   {"Q5ZKV QX2VM", "Q5ZKV  QX2VM   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        EXPECT_EQ(unpack(pack(c.sent)), c.received);
    }
}

// The C function prints the number of a "CQ nnn" field to standard output, or to the stream it
// is given; the C++ one hands it back.
TEST(UnpackMessage, ReportsACqNumber) {
    const std::array<int, 12> cq_123 = cut(CALL_SPACE + 3 + 123, ZQ8ZXW, JO40);
    const std::array<int, 12> cq_7 = cut(CALL_SPACE + 3 + 7, ZQ8ZXW, JO40);
    const std::array<int, 12> plain_cq = cut(CALL_SPACE + 1, ZQ8ZXW, JO40);
    char text[23];
    testing::internal::CaptureStdout();
    // Only the two numbered calls print a line, and the number is printed without leading zeros,
    // although the text shows 007.
    for (const auto& symbols : {cq_123, cq_7, plain_cq, demo_messages[0].packed})
        unpack_message(symbols.data(), text);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CQ ,123\nCQ ,7\n");

    testfile::TempFile stream;
    // The first capture has to be fetched before this one starts, since googletest allows one
    // stdout capture at a time.
    testing::internal::CaptureStdout();
    unpack_message(cq_123.data(), text, stream.get());
    unpack_message(cq_7.data(), text, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(stream.contents(), "CQ ,123\n");
    // The text is from the last call, so a null stream silences the line but not the decoding.
    EXPECT_STREQ(text, "CQ 007 0Q8ZXW JO40");

    // Qualified because the plain name unpack is the test helper, which returns only the text.
    EXPECT_EQ(jt65::unpack(cq_123).cq_number, 123);
    EXPECT_EQ(jt65::unpack(cq_123).text, "CQ 123 0Q8ZXW JO40");
    EXPECT_EQ(jt65::unpack(plain_cq).cq_number, std::nullopt);
}

// A locator far north stands for an affix index; the call signs still come back bare, as
// affixes are not carried.
TEST(UnpackMessage, AffixLocatorLeavesTheCallSignsBare) {
    // The four locators stand for the indices 1, 450, 451 and 900, the ends of the ranges for the
    // first and second call sign.
    for (const char* locator : {"RR95", "JR09", "IR95", "AR09"}) {
        int ng = -1;
        int text3 = -1;
        pack_grid(locator, &ng, &text3);
        ASSERT_EQ(text3, 0) << locator;
        const std::string text = unpack(cut(Q5ZKV, QX2VM, ng));
        // Compares just the two call signs, 13 characters with their padding; the third word is
        // left open.
        EXPECT_EQ(text.substr(0, 13), "Q5ZKV  QX2VM ") << locator << ": " << text;
    }
}

}  // namespace
