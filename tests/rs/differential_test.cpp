// SPDX-License-Identifier: MIT
// The library's encoder and decoder against the reference copies of the code they replaced,
// on 10^5 seeded words of every kind (make soak runs 10^7).
#include "differential.h"

#include <gtest/gtest.h>

#include <array>

#include "support/splitmix64.h"

namespace {

constexpr std::uint64_t SEED = 20261217;
constexpr int SHARDS = 4;
constexpr int WORDS_PER_SHARD = 25000;

class Differential : public ::testing::TestWithParam<int> {};

TEST_P(Differential, DecodersAgreeOnEveryKindOfWord) {
    differential::Capture capture;
    std::array<int, differential::KINDS> kinds{};
    int failures = 0, corrections = 0, duplicate_messages = 0;
    for (int i = 0; i < WORDS_PER_SHARD; ++i) {
        const std::uint64_t index = static_cast<std::uint64_t>(GetParam()) * WORDS_PER_SHARD + i;
        const differential::Case c = differential::make_case(SEED, index);
        differential::Observed mine, theirs;
        ASSERT_TRUE(differential::same_as_reference(c, capture, &mine, &theirs))
            << "word " << index << " (" << differential::kind_name(c.kind) << "): result "
            << mine.result << " vs " << theirs.result << ", message '" << mine.diagnostic
            << "' vs '" << theirs.diagnostic << "'";
        ++kinds[c.kind];
        failures += theirs.result < 0;
        corrections += theirs.result > 0;
        duplicate_messages += !theirs.diagnostic.empty();
    }
    for (int k = 0; k < differential::KINDS; ++k)
        EXPECT_GT(kinds[k], WORDS_PER_SHARD / 20) << differential::kind_name(k);
    // Each outcome must be exercised, or agreement says little.
    EXPECT_GT(failures, WORDS_PER_SHARD / 10);
    EXPECT_GT(corrections, WORDS_PER_SHARD / 10);
    EXPECT_GT(duplicate_messages, WORDS_PER_SHARD / 20);
}

TEST_P(Differential, EncodersAgree) {
    for (int i = 0; i < WORDS_PER_SHARD; ++i) {
        const std::uint64_t index = static_cast<std::uint64_t>(GetParam()) * WORDS_PER_SHARD + i;
        ASSERT_TRUE(differential::encoders_agree(SEED, index)) << "data " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, Differential, ::testing::Range(0, SHARDS));

// The receiver's decode: twelve symbols trusted, the other 51 erased, with errors among the
// trusted ones at times (the decoder cannot see them) and, at times, a position named twice.
TEST(DifferentialInformationSet, DecodersAgreeWithEveryOtherSymbolErased) {
    differential::Capture capture;
    int duplicates = 0;
    for (std::uint64_t index = 0; index < 20000; ++index) {
        differential::Random random(SEED + 1, index);
        differential::Case c;
        c.word = differential::codeword(random);
        c.era.fill(-7);
        differential::damage(random, c, random.below(3), 51, random.chance(50) ? 0 : 20);
        if (random.chance(5)) {
            c.era[random.below(51)] = c.era[random.below(51)];
            ++duplicates;
        }
        differential::Observed mine, theirs;
        ASSERT_TRUE(differential::same_as_reference(c, capture, &mine, &theirs))
            << "word " << index << ": result " << mine.result << " vs " << theirs.result;
    }
    EXPECT_GT(duplicates, 500);
}

// The fixtures of several suites are drawn from this generator; its known-answer outputs hold it
// to SplitMix64, so a slip shows here rather than as fixtures quietly changed.
TEST(TestRandom, IsSplitMix64) {
    testrandom::splitmix64 from_zero(0);
    EXPECT_EQ(from_zero.next(), 0xe220a8397b1dcdafULL);
    testrandom::splitmix64 bits(1234567);
    for (const std::uint64_t expected :
         {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL,
          4593380528125082431ULL, 16408922859458223821ULL})
        EXPECT_EQ(bits.next(), expected);
}

}  // namespace
