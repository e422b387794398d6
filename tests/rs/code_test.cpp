// SPDX-License-Identifier: MIT
// The C++ entry points of the channel code: the same results as rs_decode, the corrected
// positions in channel order, and a reason for every failure.
#include "jt65/rs/code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "jt65/rs/channel.h"

namespace {

const jt65::message_word SENT{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// The word with symbol j replaced by j's value + 1 (mod 64) at each given channel index.
jt65::code_word damaged(const std::vector<int>& at) {
    jt65::code_word word = jt65::encode(SENT);
    for (const int j : at)
        word[j] = (word[j] + 1) % 64;
    return word;
}

TEST(ChannelCode, CorrectsAndNamesThePositionsInChannelOrder) {
    const jt65::decoded_word clean = jt65::decode(jt65::encode(SENT));
    EXPECT_TRUE(clean.ok());
    EXPECT_EQ(clean.count, 0);
    EXPECT_EQ(clean.message, SENT);

    const jt65::decoded_word fixed = jt65::decode(damaged({62, 0, 30}));
    ASSERT_TRUE(fixed.ok()) << jt65::describe(fixed.failure);
    EXPECT_EQ(fixed.message, SENT);
    EXPECT_EQ(
        std::vector<int>(fixed.corrected_positions().begin(), fixed.corrected_positions().end()),
        (std::vector<int>{0, 30, 62}));
    EXPECT_EQ(fixed.result(), 3);

    // Two errors and two erasures, one of them on a right symbol: 2e + f = 6 <= 51.
    const std::vector<int> erased{5, 51};
    const jt65::decoded_word mixed = jt65::decode(damaged({5, 20, 40}), erased);
    ASSERT_TRUE(mixed.ok());
    EXPECT_EQ(mixed.message, SENT);
}

TEST(ChannelCode, EveryFailureHasItsReason) {
    jt65::code_word out_of_range = jt65::encode(SENT);
    out_of_range[7] = 64;
    const std::vector<int> too_many(52, 0);
    const std::vector<int> outside{63};
    const std::vector<int> twice{4, 4};
    std::vector<int> twenty_six;
    for (int j = 0; j < 26; ++j)
        twenty_six.push_back(2 * j);
    struct row {
        const char* name;
        jt65::code_word word;
        std::vector<int> erasures;
        std::vector<jt65::decode_failure> allowed;
    };
    using enum jt65::decode_failure;
    const std::vector<row> rows = {
        {"symbol 64", out_of_range, {}, {symbol_out_of_range}},
        {"52 erasures", jt65::encode(SENT), too_many, {too_many_erasures}},
        {"erasure 63", damaged({1}), outside, {erasure_out_of_range}},
        {"erasure twice", damaged({1}), twice, {duplicate_erasure}},
        // Beyond half the parity the locator cannot be trusted: either test may catch it.
        {"26 errors", damaged(twenty_six), {}, {root_count, not_a_code_word}},
    };
    for (const row& r : rows) {
        const jt65::decoded_word d = jt65::decode(r.word, r.erasures);
        EXPECT_FALSE(d.ok()) << r.name;
        EXPECT_EQ(d.result(), -1) << r.name;
        EXPECT_NE(std::find(r.allowed.begin(), r.allowed.end(), d.failure), r.allowed.end())
            << r.name << ": " << jt65::describe(d.failure);
        // A failed word hands back its message symbols as received.
        EXPECT_TRUE(std::equal(d.message.begin(), d.message.end(), r.word.begin() + 51)) << r.name;
    }
}

// correct() hands back the whole code word, or the word untouched when it fails.
TEST(ChannelCode, CorrectRestoresTheWholeWordOrLeavesIt) {
    std::vector<int> twenty, twenty_six;
    for (int j = 0; j < 26; ++j) {
        if (j < 20) twenty.push_back(3 * j);
        twenty_six.push_back(2 * j);
    }
    jt65::code_word word = damaged(twenty);
    const std::vector<int> erased{1, 2};  // 2e + f = 42 <= 51
    ASSERT_TRUE(jt65::correct(word, erased));
    EXPECT_EQ(word, jt65::encode(SENT));

    const jt65::code_word beyond = damaged(twenty_six);
    word = beyond;
    EXPECT_FALSE(jt65::correct(word));
    EXPECT_EQ(word, beyond);
}

// Seeded random words near and beyond the limit: result and message as rs_decode gives them.
TEST(ChannelCode, AgreesWithTheChannelOrderFunction) {
    std::mt19937 gen(7);
    for (int trial = 0; trial < 2000; ++trial) {
        jt65::message_word message;
        for (int& m : message)
            m = static_cast<int>(gen() % 64);
        jt65::code_word word = jt65::encode(message);
        const int errors = static_cast<int>(gen() % 30);
        for (int e = 0; e < errors; ++e)
            word[gen() % 63] = static_cast<int>(gen() % 64);
        const int count = static_cast<int>(gen() % 8);
        std::vector<int> erasures;
        for (int e = 0; e < count; ++e)
            erasures.push_back(static_cast<int>(gen() % 63));
        std::vector<int> codec_positions;
        for (const int j : erasures)
            codec_positions.push_back(62 - j);
        jt65::message_word expected;
        testing::internal::CaptureStdout();  // a duplicated erasure has its console line
        const int result = rs_decode(word.data(), codec_positions.data(), &count, expected.data());
        testing::internal::GetCapturedStdout();
        const jt65::decoded_word d = jt65::decode(word, erasures);
        ASSERT_EQ(d.result(), result) << trial;
        ASSERT_EQ(d.message, expected) << trial;
    }
}

}  // namespace
