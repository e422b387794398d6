// SPDX-License-Identifier: MIT
// The soft search's random sets: weighted sampling without replacement, checked by how often
// each symbol is drawn first, which for this sampling is its weight over the total.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <set>

#include "information_set_source.h"
#include "jt65/receiver/reliability.h"
#include "tone_fixtures.h"

namespace {

using namespace jt65::receiver;

received_word noisy_word(double es_n0, std::uint64_t seed) {
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::array<int, 12> message;
    for (int& s : message)
        s = static_cast<int>(rng() % 64);
    return read_word(fixtures::noisy(reference::encode(message), es_n0, seed));
}

TEST(InformationSetSource, TwelveDistinctPositionsEveryTime) {
    for (const double es_n0 : {0.5, 3.0, 30.0}) {
        const received_word word = noisy_word(es_n0, 3);
        information_set_source sets(decision_doubt(word), 1.5, 11);
        for (int draw = 0; draw < 2000; ++draw) {
            const auto set = sets.next();
            const std::set<int> distinct(set.begin(), set.end());
            ASSERT_EQ(distinct.size(), 12u) << "Es/N0 " << es_n0 << ", draw " << draw;
            ASSERT_GE(*distinct.begin(), 0);
            ASSERT_LT(*distinct.rbegin(), WORD_SYMBOLS);
        }
    }
}

// The first position of a set is the smallest draw, exponential over weight: symbol k comes
// first with probability w_k / sum w, w = doubt^-sharpness.
TEST(InformationSetSource, FirstDrawFollowsTheWeights) {
    const received_word word = noisy_word(2.5, 7);
    const std::array<double, WORD_SYMBOLS> doubt = decision_doubt(word);
    for (const double sharpness : {0.5, 1.5}) {
        std::array<double, WORD_SYMBOLS> weight;
        double total = 0.0;
        for (int k = 0; k < WORD_SYMBOLS; ++k)
            total += weight[k] = std::pow(doubt[k], -sharpness);
        constexpr int DRAWS = 40000;
        std::array<int, WORD_SYMBOLS> first{};
        information_set_source sets(doubt, sharpness, 21);
        for (int draw = 0; draw < DRAWS; ++draw)
            ++first[sets.next()[0]];
        int checked = 0;
        for (int k = 0; k < WORD_SYMBOLS; ++k) {
            const double p = weight[k] / total;
            if (p < 0.01) continue;
            ++checked;
            // 4.5 standard deviations of the count: a false alarm about once in 10^5 symbols.
            const double spread = 4.5 * std::sqrt(DRAWS * p * (1 - p));
            EXPECT_NEAR(first[k], DRAWS * p, spread)
                << "symbol " << k << ", sharpness " << sharpness;
        }
        EXPECT_GE(checked, 5) << "the word should spread its weight over several symbols";
    }
}

}  // namespace
