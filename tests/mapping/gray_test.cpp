// SPDX-License-Identifier: MIT
#include "jt65/mapping/gray.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <random>
#include <vector>

namespace {

TEST(Gray, KnownValues) {
    const struct {
        int in, direction, out;
    } cases[] = {{0, 1, 0},   {1, 1, 1},   {2, 1, 3},  {3, 1, 2},    {42, 1, 63},
                 {63, 1, 32}, {0, -1, 0},  {1, -1, 1}, {63, -1, 42}, {32, -1, 63},
                 {2, -1, 3},  {42, 5, 63}, {63, 0, 42}};
    for (auto c : cases) {
        EXPECT_EQ(gray_value(c.in, c.direction), c.out) << c.in << " direction " << c.direction;
    }
}

// What makes a Gray code: neighbouring values differ in exactly one bit, and every block of
// 2^k values maps onto itself, so a symbol 0..63 stays a symbol.
TEST(Gray, NeighboursDifferInOneBitAndBlocksMapOntoThemselves) {
    for (int n = 0; n < 65535; ++n)
        ASSERT_EQ(std::popcount(static_cast<unsigned>(gray_value(n, 1) ^ gray_value(n + 1, 1))), 1)
            << n;
    for (const int size : {2, 64, 1024}) {
        std::vector<bool> hit(static_cast<std::size_t>(size), false);
        for (int n = 0; n < size; ++n) {
            const int g = gray_value(n, 1);
            ASSERT_TRUE(g >= 0 && g < size && !hit[static_cast<std::size_t>(g)]) << n;
            hit[static_cast<std::size_t>(g)] = true;
        }
    }
}

TEST(Gray, DecodingInvertsCodingForEveryValue) {
    for (int n = 0; n <= 65535; ++n) {
        const int g = gray_value(n, 1);
        ASSERT_EQ(gray_value(g, -1), n) << n;
        ASSERT_EQ(gray_value(g, 0), n) << n;
    }
    // Beyond 16 bits and negative values, as 32-bit patterns.
    std::mt19937 rng(6);
    for (int i = 0; i < 100000; ++i) {
        const int n = static_cast<int>(rng());
        ASSERT_EQ(gray_value(gray_value(n, 1), -1), n) << n;
        ASSERT_EQ(gray_value(gray_value(n, -1), 1), n) << n;
    }
    for (int n : {INT_MIN, INT_MAX, -1, 65536, 1 << 30}) {
        EXPECT_EQ(gray_value(gray_value(n, 1), -1), n) << n;
    }
}

TEST(Gray, ArrayInPlace) {
    std::array<int, 70> values;
    for (int i = 0; i < 70; ++i)
        values[i] = i;
    gray_code(values.data(), 0, 1);
    for (int i = 0; i < 70; ++i)
        ASSERT_EQ(values[i], i);
    gray_code(values.data(), -3, 1);
    for (int i = 0; i < 70; ++i)
        ASSERT_EQ(values[i], i);

    // The array form codes the first count values as the single-value form does.
    gray_code(values.data(), 12, 1);
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(values[i], i < 12 ? gray_value(i, 1) : i) << i;
    gray_code(values.data(), 70, 1);  // more than a channel word is still safe
    gray_code(values.data(), 70, -1);
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(values[i], i < 12 ? gray_value(i, 1) : i) << i;
}

}  // namespace
