// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>

#include "jt65/message/word.h"
#include "test_support.h"

namespace {

using message_test::cut;
using message_test::join;
using message_test::Symbols;

// The fields are 28, 28 and 16 bits wide, 72 in all, which fill the twelve six-bit symbols
// exactly, highest bits first.
struct CutCase {
    const char* name;
    int nc1;
    int nc2;
    int ng;
    Symbols symbols;
};

// Two symbols straddle fields. With all three at 1, symbol 4 holds the last four bits of nc1 above
// the first two of nc2 (1 << 2 = 4), and symbol 9 the last two of nc2 above the first four of ng
// (1 << 4 = 16).
const CutCase CUT_CASES[] = {
    {"CQ alone", 262177561, 0, 0, {62, 32, 32, 49, 36, 0, 0, 0, 0, 0, 0, 0}},
    {"QRZ in the second field", 0, 262177562, 0, {0, 0, 0, 0, 3, 58, 2, 3, 6, 32, 0, 0}},
    {"free-text mark alone", 0, 0, 32768, {0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0}},
    {"all ones", 1, 1, 1, {0, 0, 0, 0, 4, 0, 0, 0, 0, 16, 0, 1}},
    {"all bits set", 268435455, 268435455, 65535, {63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63}},
    {"CQ 0Q8ZXW PM95", 262177561, 5293912, 3725, {62, 32, 32, 49, 36, 5, 3, 7, 22, 0, 58, 13}},
};

// Fixed symbols pin the bit order, which the round trips below cannot: a layout wrong the same way
// in both functions would pass them.
TEST(MessageWord, CutsAndJoinsKnownWords) {
    for (const auto& c : CUT_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cut(c.nc1, c.nc2, c.ng), c.symbols);
        const auto f = join(c.symbols);
        EXPECT_EQ(f.nc1, c.nc1);
        EXPECT_EQ(f.nc2, c.nc2);
        EXPECT_EQ(f.ng, c.ng);
    }
}

TEST(MessageWord, JoiningUndoesCutting) {
    std::mt19937 gen(20240101);
    for (int i = 0; i < 100000; ++i) {
        // The masks keep each value within its field's width, since wider bits could not come
        // back.
        const int nc1 = static_cast<int>(gen() & 0x0FFFFFFF);
        const int nc2 = static_cast<int>(gen() & 0x0FFFFFFF);
        const int ng = static_cast<int>(gen() & 0xFFFF);
        const auto f = join(cut(nc1, nc2, ng));
        ASSERT_TRUE(f.nc1 == nc1 && f.nc2 == nc2 && f.ng == ng)
            << "iteration " << i << ": " << nc1 << ' ' << nc2 << ' ' << ng << " came back as "
            << f.nc1 << ' ' << f.nc2 << ' ' << f.ng;
    }
}

TEST(MessageWord, CuttingUndoesJoining) {
    std::mt19937 gen(20240102);
    for (int i = 0; i < 100000; ++i) {
        Symbols s{};
        for (int& v : s)
            v = static_cast<int>(gen() & 63);
        const auto f = join(s);
        ASSERT_EQ(cut(f.nc1, f.nc2, f.ng), s) << "iteration " << i;
    }
}

}  // namespace
