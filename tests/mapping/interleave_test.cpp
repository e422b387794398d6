// SPDX-License-Identifier: MIT
#include "jt65/mapping/interleave.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace {

using Block = std::array<int, 63>;

// Checks the 63-symbol permutation of interleave63 and the row-wise copying of copy_block. The
// tests start from identity(), where each element holds its own index, so after a pass the value
// found in a slot names the input index that landed there. Directions 1, 0 and 7 must all give the
// forward map, and -5 the inverse.
Block identity() {
    Block b;
    std::iota(b.begin(), b.end(), 0);
    return b;
}

TEST(Interleave, CheckpointsOfThePermutation) {
    Block b = identity();
    interleave63(b.data(), 1);
    // output index -> input index
    const std::pair<int, int> checkpoints[] = {{0, 0},  {1, 7},   {2, 14},  {8, 56},
                                               {9, 1},  {10, 8},  {31, 31}, {53, 61},
                                               {54, 6}, {55, 13}, {61, 55}, {62, 62}};
    for (auto [out, in] : checkpoints)
        EXPECT_EQ(b[out], in) << "output " << out;
    EXPECT_EQ((std::array<int, 9>{b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]}),
              (std::array<int, 9>{0, 7, 14, 21, 28, 35, 42, 49, 56}));
    EXPECT_EQ((std::array<int, 9>{b[54], b[55], b[56], b[57], b[58], b[59], b[60], b[61], b[62]}),
              (std::array<int, 9>{6, 13, 20, 27, 34, 41, 48, 55, 62}));
    int fixed = 0;
    for (int k = 0; k < 63; ++k) {
        // Input k goes to slot 9 * (k % 7) + k / 7, as if written in nine rows of seven and read
        // by columns: k = 8 goes to 9 * 1 + 1 = 10.
        EXPECT_EQ(b[9 * (k % 7) + k / 7], k) << "input " << k;
        fixed += b[k] == k;
    }
    // With k = 7q + r, a symbol stays put only when 3q = 4r, which holds for 0, 31 and 62.
    EXPECT_EQ(fixed, 3);
}

TEST(Interleave, DirectionsAndInverse) {
    Block forward = identity(), zero = identity();
    interleave63(forward.data(), 1);
    interleave63(zero.data(), 0);
    EXPECT_EQ(zero, forward);

    // forward[m] is the input index that lands at m; a second pass applies the map again.
    Block twice = forward;
    interleave63(twice.data(), 7);
    for (int m = 0; m < 63; ++m)
        EXPECT_EQ(twice[m], forward[forward[m]]) << "output " << m;

    // The inverse undoes the forward pass and the forward pass undoes the inverse.
    Block inverse = identity();
    interleave63(inverse.data(), -5);
    for (int m = 0; m < 63; ++m) {
        EXPECT_EQ(inverse[forward[m]], m) << "output " << m;
        EXPECT_EQ(forward[inverse[m]], m) << "output " << m;
    }
}

TEST(CopyBlock, CopiesWholeRowsOfNine) {
    // The count is rounded down to a multiple of nine, so 62 copies 54 values and 8 copies none; a
    // negative count copies nothing. The -1 fill shows which elements were left alone.
    const struct {
        int count, copied;
    } cases[] = {{63, 63}, {62, 54}, {9, 9}, {8, 0}, {0, 0}, {-9, 0}};
    const Block src = identity();
    for (auto c : cases) {
        Block dst;
        dst.fill(-1);
        copy_block(src.data(), dst.data(), c.count);
        for (int i = 0; i < 63; ++i) {
            EXPECT_EQ(dst[i], i < c.copied ? i : -1) << "count " << c.count << " index " << i;
        }
    }
}

}  // namespace
