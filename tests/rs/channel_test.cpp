// SPDX-License-Identifier: MIT
#include "jt65/rs/channel.h"

#include <gtest/gtest.h>

#include "support/builtin_messages.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Symbols = std::array<int, 12>;
using Channel = std::array<int, 63>;

// Pre-fills every cell with -1, a value no symbol can have, so a cell that rs_encode left
// unwritten would show up in a comparison with an expected word.
Channel encode_channel(const Symbols& symbols) {
    Channel channel;
    channel.fill(-1);
    rs_encode(symbols.data(), channel.data());
    return channel;
}

// Joins the 51 parity symbols, which take channel cells 0 to 50, and the 12 message symbols, which
// take cells 51 to 62. The two lengths must add up to 63: a longer pair writes past the array, a
// shorter one leaves cells unset.
Channel concat(const std::vector<int>& parity, const std::vector<int>& tail) {
    Channel c;
    std::copy(parity.begin(), parity.end(), c.begin());
    std::copy(tail.begin(), tail.end(), c.begin() + static_cast<long>(parity.size()));
    return c;
}

struct Known {
    const char* name;
    Symbols symbols;
    Channel channel;
};

class ChannelKnownAnswer : public ::testing::TestWithParam<Known> {};

TEST_P(ChannelKnownAnswer, EncodesAndDecodesUnchanged) {
    const Known& k = GetParam();
    EXPECT_EQ(encode_channel(k.symbols), k.channel);
    Symbols decoded;
    const int numera0[1] = {0};
    EXPECT_EQ(rs_decode(k.channel.data(), nullptr, numera0, decoded.data()), 0);
    EXPECT_EQ(decoded, k.symbols);
}

// These are 52 values, not 51: the closing 1 is message symbol 0 itself, in channel cell 51. That
// is why the "first" row adds only 11 zeros to reach 63.
const std::vector<int> G_COEFFICIENTS = {58, 22, 62, 5,  24, 29, 53, 59, 14, 54, 15, 29, 21,
                                         30, 54, 59, 16, 61, 14, 40, 43, 48, 44, 43, 63, 22,
                                         12, 44, 44, 51, 48, 63, 56, 13, 17, 54, 1,  34, 5,
                                         21, 13, 9,  57, 46, 31, 2,  14, 4,  5,  2,  52, 1};

INSTANTIATE_TEST_SUITE_P(
    Table, ChannelKnownAnswer,
    ::testing::Values(
        Known{"zero", {}, {}}, Known{"first", {1}, concat(G_COEFFICIENTS, std::vector<int>(11, 0))},
        Known{"last",
              {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
              concat({62, 40, 18, 51, 33, 55, 58, 13, 57, 54, 33, 48, 47, 57, 58, 34, 38,
                      13, 22, 24, 37, 63, 24, 19, 62, 56, 63, 63, 43, 37, 19, 52, 3,  25,
                      57, 59, 50, 18, 48, 3,  42, 15, 10, 20, 53, 13, 41, 18, 53, 12, 59},
                     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})},
        Known{"ascending",
              {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
              concat({16, 49, 5,  5,  50, 44, 27, 31, 12, 55, 38, 25, 27, 24, 57, 50, 49,
                      15, 46, 53, 35, 18, 40, 0,  4,  38, 31, 57, 48, 0,  50, 18, 27, 52,
                      51, 57, 62, 47, 58, 18, 8,  30, 44, 34, 27, 56, 0,  7,  33, 62, 42},
                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        Known{"message1", demo_messages[0].packed, message1_codeword}),
    [](const auto& info) { return std::string(info.param.name); });

// Zeroing cells 38 to 62 touches 25 cells, but cell 46 already holds 0, so only 24 errors arise.
// Starting at 37 gives 25 errors, the most that fit (2 * 25 = 50 <= 51), and starting at 36 gives
// 26, which fails.
TEST(Channel, ZerosAtTheEndOfTheWord) {
    const Symbols symbols = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const Channel clean = encode_channel(symbols);
    ASSERT_EQ(clean[46], 0);
    const int numera0[1] = {0};
    const int era0[63] = {};
    const struct {
        int first_zeroed;
        int result;
    } cases[] = {{38, 24}, {37, 25}, {36, -1}};
    for (auto c : cases) {
        Channel received = clean;
        std::fill(received.begin() + c.first_zeroed, received.end(), 0);
        const Channel before = received;
        Symbols decoded;
        EXPECT_EQ(rs_decode(received.data(), era0, numera0, decoded.data()), c.result)
            << "zeros from " << c.first_zeroed;
        EXPECT_EQ(received, before) << "the received array is read only";
        // A failed decode hands back the message cells as received, and here cells 51 to 62 were
        // all zeroed.
        EXPECT_EQ(decoded, c.result < 0 ? Symbols{} : symbols) << "zeros from " << c.first_zeroed;
    }
}

TEST(Channel, ErasuresAreCodecPositions) {
    const Symbols symbols = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 63, 62};
    Channel received = encode_channel(symbols);
    // 30 erased channel symbols and 10 errors: within 2e + f <= 51 only with the erasures.
    std::vector<int> era0;
    for (int j = 0; j < 30; ++j) {
        received[2 * j] ^= 5;
        // Channel cell j is codec position 62 - j, so cell 58 is listed as 4. If the positions
        // were read as channel cells, the errors in cells 0 and 2 would go unmarked, giving 2 * 12
        // + 30 = 54, beyond the limit.
        era0.push_back(62 - 2 * j);
    }
    for (int j = 0; j < 10; ++j)
        received[2 * j + 1] ^= 7;
    const int numera0[1] = {30};
    Symbols decoded;
    EXPECT_EQ(rs_decode(received.data(), era0.data(), numera0, decoded.data()), 40);
    EXPECT_EQ(decoded, symbols);
}

TEST(Channel, OutOfRangeInput) {
    const Symbols symbols = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Symbols wild = symbols;
    wild[0] = 65;    // 1 in six bits
    wild[11] = -52;  // 12 in six bits
    // The encoder keeps the low six bits of each symbol, so 65 becomes 1 and -52 becomes -52 + 64
    // = 12.
    EXPECT_EQ(encode_channel(wild), encode_channel(symbols));

    Channel received = encode_channel(symbols);
    // Unlike the encoder, the decoder does not reduce a symbol to six bits: a 64 rejects the whole
    // word.
    received[3] = 64;
    received[55] ^= 1;
    Symbols decoded;
    const int numera0[1] = {0};
    EXPECT_EQ(rs_decode(received.data(), nullptr, numera0, decoded.data()), -1);
    Symbols as_received = symbols;
    // Cell 55 is message symbol 55 - 51 = 4. Its single-bit error is still there in the output,
    // which shows that nothing was corrected before the rejection.
    as_received[4] ^= 1;
    EXPECT_EQ(decoded, as_received);

    received = encode_channel(symbols);
    // The word is clean, so only the count, outside 0 to 51, can cause the failure. The message
    // must still be written: on the first pass decoded holds the damaged symbol 4 from the check
    // above.
    for (int count : {-1, 52}) {
        const int bad_count[1] = {count};
        const int era0[63] = {};
        EXPECT_EQ(rs_decode(received.data(), era0, bad_count, decoded.data()), -1) << count;
        EXPECT_EQ(decoded, symbols) << count;
    }
}

}  // namespace
