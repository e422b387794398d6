// SPDX-License-Identifier: MIT
// Decisions and reliabilities of hand-made receptions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "jt65/receiver/metric.h"
#include "jt65/receiver/reliability.h"
#include "noise_level.h"
#include "tone_fixtures.h"
#include "tone_likelihood.h"

namespace {

using namespace jt65::receiver;

const std::array<int, 12> SENT_MESSAGE{61, 37, 30, 28, 9, 27, 61, 58, 26, 3, 49, 16};

TEST(ReadWord, CleanReceptionGivesTheCodeWordWithItsShares) {
    const reference::Channel codeword = reference::encode(SENT_MESSAGE);
    const received_word word = read_word(fixtures::clean(codeword, 100.0));
    for (int k = 0; k < 63; ++k) {
        EXPECT_EQ(word.first[k], codeword[k]) << "position " << k;
        EXPECT_NE(word.second[k], codeword[k]) << "position " << k;
        EXPECT_DOUBLE_EQ(first_share(word, k), 100.0 / 163.0) << "position " << k;
        EXPECT_DOUBLE_EQ(second_ratio(word, k), 1.0 / 100.0) << "position " << k;
    }
    EXPECT_NEAR(codeword_metric(word, codeword), 100.0 / 163.0, 1e-12);
    reference::Channel other = codeword;
    other[0] ^= 1;
    // The twelve best fitting symbols do not count; the one that does not fit does.
    EXPECT_NEAR(codeword_metric(word, other), (50 * 100.0 / 163.0 + 1.0 / 163.0) / 51, 1e-12);
}

// Twelve strong symbols are what any code word can be made to fit: a word that only explains
// those scores what it scores on the other 51.
TEST(CodewordMetric, TheTwelveBestFittingSymbolsAreNoEvidence) {
    const reference::Channel codeword = reference::encode(SENT_MESSAGE);
    spectrum powers = fixtures::flat();
    for (int k = 0; k < 63; ++k)
        fixtures::set_value(powers, k, codeword[k], k % 5 == 0 && k < 60 ? 100.0 : 2.0);
    EXPECT_NEAR(codeword_metric(read_word(powers), codeword), 2.0 / 65.0, 1e-12);
}

// Three doubtful symbols among clear ones; the measures disagree on which is the worst.
TEST(ReliabilityOrder, EachMeasureRanksTheDoubtfulSymbolsFirst) {
    const reference::Channel codeword = reference::encode(SENT_MESSAGE);
    spectrum s = fixtures::clean(codeword, 100.0);
    const auto doubtful = [&](int k, double strongest, double second) {
        fixtures::set_value(s, k, codeword[k], strongest);
        fixtures::set_value(s, k, codeword[k] ^ 5, second);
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
    // Against noise bins of 1 the close second of 40 weighs most (odds of about 0.9 against it),
    // then the weak strongest tone of 62 (about 0.7); 5 is nearly sure (about 0.01).
    const auto by_doubt = reliability_order(word);
    EXPECT_EQ((std::array{by_doubt[0], by_doubt[1], by_doubt[2], by_doubt[3]}),
              (std::array{40, 62, 5, 0}));
}

TEST(DecisionDoubt, TonesAllAlikeGiveOddsOf63ToOneAgainst) {
    spectrum empty;
    for (const spectrum& s : {fixtures::flat(), empty}) {
        for (const double doubt : decision_doubt(read_word(s)))
            EXPECT_NEAR(doubt, 63.0, 1e-9);
    }
}

// 100 words on white noise at the strength the odds are worked out for, Es/N0 = 4.5 dB, near
// which soft decoding gives out; each with the code word sent.
template <typename Use>
void for_each_word_at_design_strength(Use&& use) {
    const double es_n0 = std::pow(10.0, 0.45);
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        std::array<int, 12> message = SENT_MESSAGE;
        message[seed % 12] = static_cast<int>(seed % 64);
        const reference::Channel codeword = reference::encode(message);
        use(read_word(fixtures::noisy(codeword, es_n0, seed)), codeword);
    }
}

// There the probabilities the odds imply must add up to the wrong decisions actually made (about
// two in three at that strength).
TEST(DecisionDoubt, PredictsTheWrongDecisionsAtItsDesignStrength) {
    double predicted = 0;
    int wrong = 0;
    int symbols = 0;
    for_each_word_at_design_strength([&](const received_word& word, const auto& codeword) {
        const auto doubt = decision_doubt(word);
        for (int k = 0; k < 63; ++k, ++symbols) {
            predicted += doubt[k] / (1.0 + doubt[k]);
            wrong += word.first[k] != codeword[k];
        }
    });
    // 6300 symbols: the observed share is good to about 0.006 (one standard deviation).
    EXPECT_NEAR(predicted / symbols, double(wrong) / symbols, 0.03);
    EXPECT_GT(double(wrong) / symbols, 0.5);
}

// The second tones' chances, by the same likelihoods, must add up to the second tones actually
// sent at that strength, and be larger where the second tone was sent than elsewhere: they
// choose which symbols soft:T:S tries at their second tone. (Only about a quarter larger there:
// at this strength the chance mostly tells a doubtful symbol from a sure one.)
TEST(DecisionOdds, SecondChancesPredictTheSecondTonesSent) {
    std::array<double, 2> chance{};  // summed where the second tone was not sent, and was
    std::array<int, 2> symbols{};
    for_each_word_at_design_strength([&](const received_word& word, const auto& codeword) {
        const decision_odds odds = odds_of_decisions(word);
        for (int k = 0; k < 63; ++k) {
            const int sent = word.second[k] == codeword[k] ? 1 : 0;
            chance[sent] += odds.second_chance[k];
            ++symbols[sent];
        }
    });
    // 6300 symbols, about one in eight with its second tone sent: that share is good to about
    // 0.004 (one standard deviation); the likelihoods' fixed strength adds a little bias.
    const int all = symbols[0] + symbols[1];
    EXPECT_NEAR((chance[0] + chance[1]) / all, double(symbols[1]) / all, 0.02);
    EXPECT_GT(double(symbols[1]) / all, 0.05);
    EXPECT_GT(chance[1] / symbols[1], 1.15 * chance[0] / symbols[0]);
}

// The same with a gain that changes from symbol to symbol (+-6 dB, uniform in dB), noise and
// signal alike: each symbol's Es/N0 is still 4.5 dB, so the odds must still add up, in the loud
// symbols and in the quiet ones alike. Measured against the word's noise level instead of their
// own, loud symbols would look far too certain and quiet ones far too doubtful.
TEST(DecisionDoubt, NoiseThatChangesFromSymbolToSymbolIsReadSymbolBySymbol) {
    const double es_n0 = std::pow(10.0, 0.45);
    std::array<double, 2> predicted{};
    std::array<int, 2> wrong{};
    std::array<int, 2> symbols{};
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        std::array<int, 12> message = SENT_MESSAGE;
        message[seed % 12] = static_cast<int>(seed % 64);
        const reference::Channel codeword = reference::encode(message);
        spectrum powers = fixtures::noisy(codeword, es_n0, seed);
        std::array<bool, 63> loud{};
        for (int slot = 0; slot < 63; ++slot) {
            const double db = 12.0 * static_cast<double>((slot * 37 + seed * 11) % 63) / 62 - 6;
            loud[slot] = db > 0;
            for (double& p : powers.power[slot])
                p *= std::pow(10.0, db / 10);
        }
        const received_word word = read_word(powers);
        const auto doubt = decision_doubt(word);
        for (int k = 0; k < 63; ++k) {
            const int group = loud[fixtures::slot_of(k)];
            predicted[group] += doubt[k] / (1.0 + doubt[k]);
            wrong[group] += word.first[k] != codeword[k];
            ++symbols[group];
        }
    }
    // About 3100 symbols a group: the observed share is good to about 0.009.
    for (const int group : {0, 1}) {
        EXPECT_NEAR(predicted[group] / symbols[group], double(wrong[group]) / symbols[group], 0.04)
            << (group ? "loud" : "quiet") << " symbols";
    }
}

// ln I0(x): the library's where it has the special functions (libc++ has none), else the power
// series sum (x^2/4)^k / (k!)^2 in long double, up to x = 50.
std::optional<double> log_bessel_i0(double x) {
#if defined(__cpp_lib_math_special_functions)
    return std::log(std::cyl_bessel_i(0.0, x));
#else
    if (x > 50) return std::nullopt;
    const long double quarter_square = static_cast<long double>(x) * x / 4;
    long double term = 1;
    long double sum = 1;
    for (int k = 1; k < 200; ++k) {
        term *= quarter_square / (static_cast<long double>(k) * k);
        sum += term;
    }
    return static_cast<double>(std::log(sum));
#endif
}

TEST(ToneLikelihood, MatchesTheBesselFunction) {
    for (double x = 0.0; x < 700.0; x += 0.37) {
        const std::optional<double> reference = log_bessel_i0(x);
        if (!reference) break;
        const double expected = *reference;
        const bessel_i0_parts parts = bessel_i0(x);
        EXPECT_NEAR(std::log(parts.mantissa) + parts.exponent, expected, 5e-7) << "x = " << x;
    }
}

// Four tones at a time must give the very values of one at a time, on both sides of the switch
// between the fits and at it: the reliabilities, and so the sets drawn, depend on them.
TEST(ToneLikelihood, FourAtATimeAgreeWithOneAtATimeExactly) {
    constexpr double SCALE = 3.36;
    std::array<double, 64> square;
    for (int v = 0; v < 64; ++v)
        square[v] = v == 0 ? 0.0 : 0.05 * v * v;  // x from 0 to about 47
    square[7] = (3.75 / SCALE) * (3.75 / SCALE);  // x at the switch
    square[8] = 1e12;
    symbol_likelihoods lanes;
    bessel_i0_of_roots(square, SCALE, lanes);
    for (int v = 0; v < 64; ++v) {
        const bessel_i0_parts one = bessel_i0(SCALE * std::sqrt(square[v]));
        EXPECT_EQ(lanes.mantissa[v], one.mantissa) << "tone " << v;
        EXPECT_EQ(lanes.exponent[v], one.exponent) << "tone " << v;
    }
}

// The ratios against one tone, by the polynomial exponential, within four units in the last
// place of the one-at-a-time form with the library's exponential: over the exponents' whole
// working range, for bins below the switch (exponent 0), at the reference's exponent, and beyond
// the range where each lane falls back to the library.
TEST(ToneLikelihood, RatiosAgreeWithTheLibraryExponential) {
    symbol_likelihoods likelihood;
    for (int v = 0; v < 64; ++v) {
        likelihood.mantissa[v] = 0.3 + 0.01 * v;
        likelihood.exponent[v] = v % 5 == 0 ? 0.0 : 3.75 + 11.3 * v;  // up to about 715
    }
    likelihood.exponent[7] = 2000.0;  // beyond the range against every reference below
    for (const int reference : {0, 1, 9, 40, 63}) {
        std::array<double, 64> ratio;
        likelihood_ratios(likelihood, reference, ratio);
        const double e = likelihood.exponent[reference];
        const double per_mantissa = 1.0 / likelihood.mantissa[reference];
        for (int v = 0; v < 64; ++v) {
            const double x = likelihood.exponent[v];
            const double expected = x == e ? likelihood.mantissa[v] * per_mantissa
                                    : x == 0.0
                                        ? likelihood.mantissa[v] * (std::exp(-e) * per_mantissa)
                                        : likelihood.mantissa[v] * per_mantissa * std::exp(x - e);
            if (std::isinf(expected) || expected == 0.0)
                EXPECT_EQ(ratio[v], expected) << "reference " << reference << ", tone " << v;
            else
                EXPECT_DOUBLE_EQ(ratio[v], expected) << "reference " << reference << ", tone " << v;
        }
    }
}

// Wherever the guess lies, the split search finds the element a full selection puts in the
// middle, ties and zeros included.
TEST(NoiseLevel, MedianOf64MatchesAFullSelectionForAnyGuess) {
    std::array<double, 64> powers;
    for (int v = 0; v < 64; ++v) {
        const int value = (v * 37) % 64;  // 0 .. 63 shuffled, then ties at 0 and above the middle
        powers[v] = value == 2 ? 0.0 : value == 40 ? 45.0 : value;
    }
    std::array<double, 64> sorted = powers;
    std::sort(sorted.begin(), sorted.end());
    // Every power as the guess, and between and beyond them: every count of powers below it;
    // exactly 32 below first, before any call leaves the median where a wrong side would look.
    std::vector<double> guesses{sorted[32], 31.5, -1.0, 1e9,
                                std::numeric_limits<double>::infinity()};
    for (const double p : powers) {
        guesses.push_back(p);
        guesses.push_back(p + 0.5);
    }
    for (const double guess : guesses)
        EXPECT_EQ(median_of_64(powers, guess), sorted[32]) << "guess " << guess;
}

// Nothing to go on: no crash, equal shares, and every position a candidate for erasure.
TEST(ReadWord, PowersThatAreNoMeasurementCountAsNothing) {
    spectrum s = fixtures::flat();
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
