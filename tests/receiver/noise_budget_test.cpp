// SPDX-License-Identifier: MIT
// The quick noise test: what noise and clear signals earn of the soft search's budget.
#include <gtest/gtest.h>

#include "jt65/receiver/decoder.h"
#include "noise_budget.h"
#include "offset.h"
#include "tone_fixtures.h"

namespace {

using namespace jt65::receiver;

constexpr int BUDGET = 10000;

received_word noise(std::uint64_t seed) {
    return read_word(fixtures::noisy(reference::Channel{}, 0.0, seed));
}

// 64-FSK at -24 dB in 2500 Hz (Es/N0 5.68 dB), where the full search decodes nearly every word.
received_word clear_signal(std::uint64_t seed) {
    const reference::Channel codeword =
        reference::encode({static_cast<int>(seed % 64), 4, 16, 50, 62, 53, 60, 31, 15, 51, 49, 16});
    return read_word(fixtures::noisy(codeword, 3.70, seed));
}

TEST(NoiseBudget, NoiseEnergyMatchesTheLargestOfSixtyFourExponentials) {
    // M = sum of E_k / k over k = 1..64 for unit exponentials E_k, so E[M^2] = sum 1/k^2 +
    // (sum 1/k)^2, and the statistic averages 63 of them.
    double harmonic = 0.0;
    double squares = 0.0;
    for (int k = 1; k <= 64; ++k) {
        harmonic += 1.0 / k;
        squares += 1.0 / (k * k);
    }
    const double expected = 63 * (squares + harmonic * harmonic);
    EXPECT_NEAR(PLAIN_NOISE_ENERGY.mean, expected, 0.1);
    constexpr int WORDS = 400;
    double sum = 0.0;
    for (int w = 0; w < WORDS; ++w)
        sum += strongest_energy(noise(1000 + w));
    // A word's spread is about 130 (under 140): the mean of 400 is good to 7 either way, and
    // the median-based noise estimate is unbiased to well within that.
    EXPECT_NEAR(sum / WORDS, expected, 3 * 140 / 20.0);
}

// Noise read half a bin off, as the decoders read a word that might lie between bins.
received_word half_bin_noise(std::uint64_t seed) {
    const spectrum plain = fixtures::noisy(reference::Channel{}, 0.0, seed);
    spectrum combined;
    combine_half_bin(plain, +1, combined);
    received_word word = read_word(combined);
    word.noise_spread = HALF_BIN_NOISE_SPREAD;
    return word;
}

TEST(NoiseBudget, NoiseSpendsAboutATenthOfTheBudget) {
    constexpr int WORDS = 3000;
    for (const bool half_bin : {false, true}) {
        double spent = 0.0;
        int full = 0;
        for (int w = 0; w < WORDS; ++w) {
            const received_word word = half_bin ? half_bin_noise(w) : noise(w);
            const int earned = earned_budget(word, BUDGET);
            ASSERT_GE(earned, 1);
            ASSERT_LE(earned, BUDGET);
            spent += earned;
            full += earned == BUDGET;
        }
        // The threshold sits where 95 % of noise stays below: 150 of 3000 expected, sd 12.
        EXPECT_NEAR(full, WORDS / 20, 40) << half_bin;
        // Those 5 % and the exponential tail below the threshold: under a tenth, but not nothing.
        const double share = spent / (static_cast<double>(WORDS) * BUDGET);
        EXPECT_LE(share, 0.10) << half_bin;
        EXPECT_GE(share, 0.06) << half_bin;
    }
}

TEST(NoiseBudget, ClearSignalsEarnTheWholeBudget) {
    int full = 0;
    for (int w = 0; w < 300; ++w)
        full += earned_budget(clear_signal(w), BUDGET) == BUDGET;
    EXPECT_GE(full, 297);
}

TEST(NoiseBudget, WordsOutsideTheTestKeepTheirBudget) {
    received_word spread = noise(5);
    ASSERT_LT(earned_budget(spread, BUDGET), BUDGET / 10) << "a seed whose noise is plain";
    spread.noise_spread = 0.7;
    EXPECT_FALSE(noise_energy_of(spread).has_value());
    EXPECT_EQ(earned_budget(spread, BUDGET), BUDGET);

    const received_word silent = read_word(spectrum{});
    EXPECT_EQ(strongest_energy(silent), 0.0);
    EXPECT_EQ(earned_budget(silent, BUDGET), BUDGET);

    EXPECT_EQ(earned_budget(noise(5), 1), 1);
    EXPECT_EQ(earned_budget(noise(5), 0), 0);
}

TEST(NoiseBudget, QuickDecoderSpendsTheEarnedBudget) {
    // The same noise word costs the plain search its whole budget, the quick one a tenth or less.
    const received_word n = noise(5);
    const int earned = earned_budget(n, 2000);
    ASSERT_LT(earned, 200);
    const decode_result refused = decode_word(n, *parse_decoder("quick:2000"), 1);
    EXPECT_FALSE(refused.decoded);
    EXPECT_EQ(refused.decodes, earned);
    EXPECT_EQ(decode_word(n, *parse_decoder("soft:2000"), 1).decodes, 2000);

    const decode_result clear = decode_word(clear_signal(3), *parse_decoder("quick:10000"), 1);
    EXPECT_TRUE(clear.decoded);
    EXPECT_EQ(clear.message[0], 3);
}

}  // namespace
