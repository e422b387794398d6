// SPDX-License-Identifier: MIT
// Decisions and reliabilities of hand-made receptions.
#include <gtest/gtest.h>

#include "jt65/receiver/metric.h"
#include "jt65/receiver/reliability.h"
#include "spectra.h"

namespace {

using namespace jt65::receiver;

const std::array<int, 12> MESSAGE{61, 37, 30, 28, 9, 27, 61, 58, 26, 3, 49, 16};

TEST(ReadWord, CleanReceptionGivesTheCodeWordWithItsShares) {
    const reference::Channel codeword = reference::encode(MESSAGE);
    const received_word word = read_word(spectra::clean(codeword, 100.0));
    for (int k = 0; k < 63; ++k) {
        EXPECT_EQ(word.first[k], codeword[k]) << "position " << k;
        EXPECT_NE(word.second[k], codeword[k]) << "position " << k;
        EXPECT_DOUBLE_EQ(first_share(word, k), 100.0 / 163.0) << "position " << k;
        EXPECT_DOUBLE_EQ(second_ratio(word, k), 1.0 / 100.0) << "position " << k;
    }
    EXPECT_NEAR(codeword_metric(word, codeword), 100.0 / 163.0, 1e-12);
    reference::Channel other = codeword;
    other[0] ^= 1;
    EXPECT_NEAR(codeword_metric(word, other), (62 * 100.0 / 163.0 + 1.0 / 163.0) / 63, 1e-12);
}

// Three doubtful symbols among clear ones; the measures disagree on which is the worst.
TEST(ReliabilityOrder, EachMeasureRanksTheDoubtfulSymbolsFirst) {
    const reference::Channel codeword = reference::encode(MESSAGE);
    spectrum s = spectra::clean(codeword, 100.0);
    const auto doubtful = [&](int k, double strongest, double second) {
        spectra::set_value(s, k, codeword[k], strongest);
        spectra::set_value(s, k, codeword[k] ^ 5, second);
    };
    doubtful(40, 10, 9);  // share 10/81, ratio 0.9
    doubtful(5, 20, 2);   // share 20/84, ratio 0.1
    doubtful(62, 8, 1);   // share 8/71, ratio 1/8 (the second is any of the noise bins)
    const received_word word = read_word(s);

    const auto by_share = reliability_order(word, reliability_measure::first_share);
    EXPECT_EQ((std::array{by_share[0], by_share[1], by_share[2], by_share[3]}),
              (std::array{62, 40, 5, 0}));
    const auto by_ratio = reliability_order(word, reliability_measure::second_ratio);
    EXPECT_EQ((std::array{by_ratio[0], by_ratio[1], by_ratio[2], by_ratio[3]}),
              (std::array{40, 62, 5, 0}));
}

// Nothing to go on: no crash, equal shares, and every position a candidate for erasure.
TEST(ReadWord, PowersThatAreNoMeasurementCountAsNothing) {
    spectrum s = spectra::flat();
    s.power[0].fill(0.0);
    s.power[1].fill(std::nan(""));
    s.power[2].fill(-1.0);
    s.power[3].fill(std::numeric_limits<double>::infinity());
    const received_word word = read_word(s);
    for (int slot = 0; slot < 4; ++slot) {
        const int k = (slot % 9) * 7 + slot / 9;  // the code word position sent in this slot
        EXPECT_DOUBLE_EQ(first_share(word, k), 1.0 / 64) << "slot " << slot;
    }
}

}  // namespace
