// SPDX-License-Identifier: MIT
// Decoding from twelve trusted symbols, checked against the independent encoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "information_set.h"
#include "jt65/receiver/metric.h"
#include "jt65/receiver/reliability.h"
#include "jt65/rs/channel_code.h"
#include "lane_exp.h"
#include "lane_metric.h"
#include "random_bits.h"
#include "tone_fixtures.h"

namespace {

using namespace jt65::receiver;
using Positions = std::array<int, INFORMATION_SET>;

Positions random_positions(std::mt19937& rng) {
    std::array<int, WORD_SYMBOLS> all;
    std::iota(all.begin(), all.end(), 0);
    std::shuffle(all.begin(), all.end(), rng);
    Positions set;
    std::copy_n(all.begin(), INFORMATION_SET, set.begin());
    return set;
}

std::array<int, 12> random_message(std::mt19937& rng) {
    std::array<int, 12> message;
    for (int& s : message)
        s = static_cast<int>(rng() % 64);
    return message;
}

// A clean reception of a random message, and a random set of twelve to trust in it.
struct clean_reception {
    reference::Channel codeword;
    Positions set;
    spectrum powers;
};

clean_reception clean_with_set(std::mt19937& rng) {
    const reference::Channel codeword = reference::encode(random_message(rng));
    const Positions set = random_positions(rng);
    return {codeword, set, fixtures::clean(codeword, 30.0)};
}

bool is_codeword(const std::array<int, WORD_SYMBOLS>& word) {
    std::array<int, 12> message;
    std::copy_n(word.begin() + 51, 12, message.begin());
    return reference::encode(message) == word;
}

// Any twelve symbols of a code word determine it: the message and parity symbols alike, zeros
// (which have no logarithm) included.
TEST(InformationSet, AnyTwelveSymbolsOfACleanWordGiveItBack) {
    std::mt19937 rng(5);
    std::vector<std::array<int, 12>> messages{{}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
    for (int m = 0; m < 20; ++m)
        messages.push_back(random_message(rng));
    for (const auto& message : messages) {
        const reference::Channel codeword = reference::encode(message);
        const received_word word = read_word(fixtures::clean(codeword, 30.0));
        information_set_decoder decoder(word);
        for (int trial = 0; trial < 20; ++trial) {
            const Positions set = random_positions(rng);
            ASSERT_EQ(decoder.decode(set), codeword) << "message[0] " << message[0];
        }
    }
}

// One trusted symbol received wrong: the other 51 agree on the change that repairs it, whether
// the sent value is the symbol's second tone or lost in the noise.
TEST(InformationSet, OneWrongTrustedSymbolIsCorrected) {
    std::mt19937 rng(8);
    for (int trial = 0; trial < 50; ++trial) {
        auto [codeword, set, powers] = clean_with_set(rng);
        const int wrong = set[trial % INFORMATION_SET];
        const bool second_tone = trial % 2 == 0;
        fixtures::set_value(powers, wrong, codeword[wrong], second_tone ? 20.0 : 1.0);
        fixtures::set_value(powers, wrong, (codeword[wrong] + 1 + trial) % 64, 40.0);
        information_set_decoder decoder(read_word(powers));
        EXPECT_EQ(decoder.decode(set), codeword) << "trial " << trial;
    }
}

// Two trusted symbols received wrong, one of them with the sent value as a close second tone:
// tried at that tone, the set has one wrong symbol left, which the others correct. Plain decoding
// changes at most one trusted symbol and cannot get there.
TEST(InformationSet, ASecondToneAndOneMoreWrongSymbolAreCorrected) {
    std::mt19937 rng(21);
    for (int trial = 0; trial < 40; ++trial) {
        auto [codeword, set, powers] = clean_with_set(rng);
        const int close = set[trial % INFORMATION_SET];
        const int lost = set[(trial + 5) % INFORMATION_SET];
        fixtures::set_value(powers, close, codeword[close], 25.0);
        fixtures::set_value(powers, close, (codeword[close] + 1 + trial) % 64, 30.0);
        fixtures::set_value(powers, lost, codeword[lost], 1.0);
        fixtures::set_value(powers, lost, (codeword[lost] + 7 + trial) % 64, 40.0);
        const received_word word = read_word(powers);
        EXPECT_NE(information_set_decoder(word).decode(set), codeword) << "trial " << trial;
        const auto chance = odds_of_decisions(word).second_chance;
        for (const int second_tones : {1, 3, 12})
            EXPECT_EQ(information_set_decoder(word, second_tones, chance).decode(set), codeword)
                << "trial " << trial << ", " << second_tones << " second tones";
    }
}

// Whatever the reception and the set, the result is a code word.
TEST(InformationSet, EveryResultIsACodeWord) {
    std::mt19937 rng(13);
    for (int trial = 0; trial < 40; ++trial) {
        const reference::Channel codeword = reference::encode(random_message(rng));
        const double es_n0 = trial % 2 == 0 ? 0.0 : 3.0;
        const received_word word = read_word(fixtures::noisy(codeword, es_n0, 70 + trial));
        information_set_decoder decoder(word);
        information_set_decoder with_second_tones(word, 4, odds_of_decisions(word).second_chance);
        for (int set = 0; set < 10; ++set) {
            const Positions positions = random_positions(rng);
            ASSERT_TRUE(is_codeword(decoder.decode(positions))) << "trial " << trial;
            ASSERT_TRUE(is_codeword(with_second_tones.decode(positions))) << "trial " << trial;
        }
    }
}

// The information sets are drawn with exponential variates worked out from the random bits
// alone; they must agree with the library logarithm of the uniforms those bits stand for.
TEST(RandomBits, ExponentialIsMinusTheLogOfTheUniform) {
    random_bits a(42);
    random_bits b(42);
    double sum = 0.0;
    constexpr int DRAWS = 12'500;
    for (int i = 0; i < DRAWS; ++i) {
        std::array<std::uint32_t, 8> raw;
        for (int w = 0; w < 4; ++w) {
            const std::uint64_t bits = a.next();
            raw[2 * w] = static_cast<std::uint32_t>(bits);
            raw[2 * w + 1] = static_cast<std::uint32_t>(bits >> 32);
        }
        eight_floats x;
        b.exponentials(x);
        for (int lane = 0; lane < 8; ++lane) {
            const double u = ((raw[lane] >> 9) + 0.5) * 0x1.0p-23;
            const double expected = -std::log(u);
            ASSERT_NEAR(x[lane], expected, 2e-6 + 1e-6 * expected) << "draw " << i;
            sum += x[lane];
        }
    }
    // Mean 1, standard deviation 1: the mean of 10^5 lies within 5 standard errors of 1.
    EXPECT_NEAR(sum / (8 * DRAWS), 1.0, 5.0 / std::sqrt(8 * DRAWS));
}

}  // namespace

namespace {

// alpha^e in GF(64) by repeated multiplication by x modulo x^6 + x + 1.
int alpha_power(int e) {
    int value = 1;
    for (int i = 0; i < e; ++i) {
        value <<= 1;
        if (value & 64) value ^= 0x43;
    }
    return value;
}

// The gathered bound sums what the one-at-a-time bound sums, in the same order: equal to the last
// bit, on words that meet their strongest tones nowhere, everywhere, and in between; and the
// one-at-a-time form is the bound of its definition, checked by hand on the last case.
TEST(LaneMetric, GathersAgreeWithOneAtATimeExactly) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    share_table share;
    for (auto& row : share)
        for (double& cell : row)
            cell = uniform(rng);
    for (int matches = 0; matches <= 63; matches += 9) {
        byte_lanes word{};
        byte_lanes strongest{};
        for (int k = 0; k < 64; ++k) {
            word[k] = static_cast<std::uint8_t>(rng() % 64);
            // The 64th lane, no position, matches always and must count nowhere.
            strongest[k] = k == 63 || static_cast<int>(rng() % 63) < matches
                               ? word[k]
                               : static_cast<std::uint8_t>((word[k] + 1) % 64);
        }
        const double gathered = lane_metric_bound(1.7, share, word, strongest);
        EXPECT_EQ(gathered, lane_metric_bound_portable(1.7, share, word, strongest))
            << matches << " of 63 at their strongest";
        double total = 0.0;
        double best = 0.0;
        int taken = 0;
        for (int k = 0; k < 63; ++k) {
            total += share[k][word[k]];
            if (word[k] == strongest[k] && taken < 12) {
                best += share[k][word[k]];
                ++taken;
            }
        }
        EXPECT_EQ(gathered, on_white_noise_scale(1.7, (total - best) / 51));
    }
}

// Every value in every lane: the logarithm is the exponent alpha is raised to, 0 has none.
TEST(LaneLogs, InvertThePowersLaneByLane) {
    for (int shift = 0; shift < 64; ++shift) {
        byte_lanes values{};
        for (int k = 0; k < 64; ++k)
            values[k] = static_cast<std::uint8_t>((k + shift) % 64);
        byte_lanes logs{};
        byte_lanes looked_up{};
        field_logs(values, logs);
        field_logs_portable(values, looked_up);
        for (int k = 0; k < 64; ++k) {
            if (values[k] == 0) {
                ASSERT_EQ(logs[k], channel_code::LOG_ZERO) << "lane " << k;
            } else {
                ASSERT_LT(logs[k], 63) << "lane " << k;
                ASSERT_EQ(alpha_power(logs[k]), values[k]) << "lane " << k << ", shift " << shift;
            }
            ASSERT_EQ(looked_up[k], logs[k]) << "lane " << k << ", shift " << shift;
        }
    }
}

// Every exponent in every lane, on top of what the lanes held, by the shuffles and the look-ups;
// several rows at once add each row's powers.
TEST(LanePowers, AddTheFieldPowersLaneByLane) {
    for (int shift = 0; shift < 63; ++shift) {
        std::array<byte_lanes, 3> logs{};
        byte_lanes out{};
        for (int k = 0; k < 64; ++k) {
            for (int r = 0; r < 3; ++r)
                logs[r][k] = static_cast<std::uint8_t>((5 * k + 11 * r * r + shift) % 63);
            out[k] = static_cast<std::uint8_t>((k * 37 + shift) & 63);
        }
        for (const std::size_t rows : {std::size_t{1}, std::size_t{3}}) {
            const std::span<const byte_lanes> summed(logs.data(), rows);
            byte_lanes shuffled = out;
            byte_lanes looked_up = out;
            xor_powers(summed, shuffled);
            xor_powers_portable(summed, looked_up);
            for (int k = 0; k < 64; ++k) {
                int expected = out[k];
                for (const byte_lanes& log : summed)
                    expected ^= alpha_power(log[k]);
                ASSERT_EQ(shuffled[k], expected) << "lane " << k << ", shift " << shift;
                ASSERT_EQ(looked_up[k], expected) << "lane " << k << ", shift " << shift;
            }
        }
    }
}

}  // namespace
