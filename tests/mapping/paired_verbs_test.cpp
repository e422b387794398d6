// SPDX-License-Identifier: MIT
// The C++ verbs against the direction-flag functions they stand beside, and their inverses.
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "jt65/mapping/gray.h"
#include "jt65/mapping/interleave.h"

namespace {

TEST(PairedVerbs, InterleaveAgreesWithTheFlaggedFunctionBothWays) {
    std::array<int, 63> word;
    std::iota(word.begin(), word.end(), 100);
    std::array<int, 63> flagged = word;
    interleave63(flagged.data(), +1);
    EXPECT_EQ(jt65::interleave(word), flagged);
    EXPECT_EQ(jt65::deinterleave(flagged), word);
    // Index 1 is the second of the first column of seven, so it is sent in slot 9.
    EXPECT_EQ(jt65::interleave(word)[9], 101);
    for (int k = 0; k < 63; ++k)
        EXPECT_EQ(jt65::deinterleaved_index(jt65::interleaved_slot(k)), k) << k;
}

TEST(PairedVerbs, GrayAgreesWithTheFlaggedFunctionAndInverts) {
    for (const int v : {0, 1, 2, 3, 31, 32, 63, 64, -1, 1 << 30}) {
        EXPECT_EQ(jt65::gray_encode(v), gray_value(v, 1)) << v;
        EXPECT_EQ(jt65::gray_decode(v), gray_value(v, -1)) << v;
        EXPECT_EQ(jt65::gray_decode(jt65::gray_encode(v)), v) << v;
    }
    // Neighbouring values differ in one bit of their tones.
    for (int v = 0; v < 63; ++v)
        EXPECT_EQ(__builtin_popcount(
                      static_cast<unsigned>(jt65::gray_encode(v) ^ jt65::gray_encode(v + 1))),
                  1);
}

}  // namespace
