// SPDX-License-Identifier: MIT
// Each impaired channel against its definition: bin power means, symbol error rates, where the
// carrier sits and how the noise power spreads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "jt65/sim/fsk.h"
#include "jt65/sim/theory.h"
#include "statistics.h"

namespace {

using namespace jt65::sim;
using jt65::spectrum;

using sim_tests::CHI2_999_DF63;
using sim_tests::random_word;
using sim_tests::Z999;

double sinc(double x) {
    return x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

TEST(Impairments, NoneDrawsExactlyWhatThePlainChannelDraws) {
    auto plain = std::make_unique<spectrum>();
    auto impaired = std::make_unique<spectrum>();
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        rng_stream words(seed, 0, 0);
        const auto sent = random_word(words);
        rng_stream a(seed, 1, 0), b(seed, 1, 0);
        fsk_spectrum(sent, 2.5, a, *plain);
        fsk_spectrum(sent, 2.5, channel_impairments{}, b, *impaired);
        EXPECT_EQ(plain->power, impaired->power) << "seed " << seed;
        EXPECT_EQ(a.next(), b.next()) << "seed " << seed;  // and no more than that
    }
}

// A tone D bins above its bin leaves E|a sinc(k - tone - D)|^2 in bin k over the unit noise,
// and nothing wraps around the ends: the variance of a bin of mean power 1 + P is 1 + 2P.
TEST(Impairments, OffsetLeaksTheToneAsSincSquared) {
    const double es_n0 = 20.0;
    constexpr int words = 100;
    auto powers = std::make_unique<spectrum>();
    for (const double offset : {0.0, 0.25, 0.5}) {
        for (const int tone : {0, 31, 63}) {
            std::array<int, 63> sent;
            sent.fill(tone);
            channel_impairments impairments;
            impairments.offset = offset;
            std::array<double, 64> sum{};
            for (int w = 0; w < words; ++w) {
                rng_stream rng(7, static_cast<std::uint64_t>(tone), static_cast<std::uint64_t>(w));
                fsk_spectrum(sent, es_n0, impairments, rng, *powers);
                for (const auto& symbol : powers->power)
                    for (int k = 0; k < 64; ++k)
                        sum[k] += symbol[k];
            }
            const double n = 63.0 * words;
            for (int k = 0; k < 64; ++k) {
                const double leaked = es_n0 * sinc(k - tone - offset) * sinc(k - tone - offset);
                EXPECT_NEAR(sum[k] / n, 1 + leaked, 5 * std::sqrt((1 + 2 * leaked) / n))
                    << "offset " << offset << ", tone " << tone << ", bin " << k;
            }
        }
    }
}

struct error_rate_case {
    const char* name;
    channel_impairments impairments;
    double es_n0_db;
    double (*theory)(double es_n0);
};

// Impairments that leave a known symbol error rate: fading gives the Rayleigh one; no offset,
// no spread and a vanishing carrier give the plain channel's (a common phase, a noise power
// factor of 1 and an added zero change nothing).
TEST(Impairments, StrongestBinErrorRatesMatchTheory) {
    channel_impairments fading, no_offset, no_spread, no_carrier;
    fading.fading = fading_kind::rayleigh;
    no_offset.offset = 0.0;
    no_spread.noise_spread = 0.0;
    no_carrier.carrier = -1000.0;
    const std::vector<error_rate_case> cases{
        {"fading at 5 dB", fading, 5, fsk64_rayleigh_symbol_error},
        {"fading at 10 dB", fading, 10, fsk64_rayleigh_symbol_error},
        {"fading at 15 dB", fading, 15, fsk64_rayleigh_symbol_error},
        {"offset 0", no_offset, 7, fsk64_symbol_error},
        {"spread 0 dB", no_spread, 7, fsk64_symbol_error},
        {"carrier -1000 dB", no_carrier, 7, fsk64_symbol_error},
    };
    auto powers = std::make_unique<spectrum>();
    for (const error_rate_case& c : cases) {
        const double es_n0 = es_n0_ratio(c.es_n0_db);
        constexpr int words = 300;
        long wrong = 0;
        for (int w = 0; w < words; ++w) {
            rng_stream rng(13, 0, static_cast<std::uint64_t>(w));
            const auto sent = random_word(rng);
            fsk_spectrum(sent, es_n0, c.impairments, rng, *powers);
            const auto decided = strongest_tones(*powers);
            for (int s = 0; s < 63; ++s)
                wrong += decided[s] != sent[s];
        }
        const double n = 63.0 * words;
        const double p = c.theory(es_n0);
        EXPECT_NEAR(wrong / n, p, Z999 * std::sqrt(p * (1 - p) / n)) << c.name;
    }
}

// At 20 dB over the noise the carrier is the strongest bin of every symbol (a noise bin beats
// it with probability about e^-80), so the decisions show where it sits.
TEST(Impairments, CarrierHoldsOneUniformBinPerWord) {
    channel_impairments impairments;
    impairments.carrier = 20.0;
    const double carrier = 100.0;
    constexpr int words = 640;
    std::array<long, 64> words_in_bin{};
    double carrier_sum = 0, noise_sum = 0;
    auto powers = std::make_unique<spectrum>();
    const std::array<int, 63> sent{};
    for (int w = 0; w < words; ++w) {
        rng_stream rng(17, 0, static_cast<std::uint64_t>(w));
        fsk_spectrum(sent, 0.0, impairments, rng, *powers);
        const auto decided = strongest_tones(*powers);
        const int bin = decided[0];
        ASSERT_TRUE(std::all_of(decided.begin(), decided.end(), [bin](int t) { return t == bin; }))
            << "word " << w;
        ++words_in_bin[bin];
        for (const auto& symbol : powers->power)
            for (int k = 0; k < 64; ++k)
                (k == bin ? carrier_sum : noise_sum) += symbol[k];
    }
    const double expected = words / 64.0;
    double chi2 = 0;
    for (const long count : words_in_bin)
        chi2 += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi2, CHI2_999_DF63);
    const double n_carrier = 63.0 * words, n_noise = 63.0 * 63 * words;
    EXPECT_NEAR(carrier_sum / n_carrier, carrier + 1,
                Z999 * std::sqrt((1 + 2 * carrier) / n_carrier));
    EXPECT_NEAR(noise_sum / n_noise, 1.0, Z999 * std::sqrt(1.0 / n_noise));
}

// With no signal, a symbol's mean bin power m is its noise factor f = 10^(u DB/10) times the
// mean of 64 unit exponentials. So ln m has mean 0 + psi(64) - ln 64 and variance
// (DB ln10 / 10)^2 / 3 + psi'(64), and m stays within the +-DB band up to the mean's spread.
TEST(Impairments, NoiseSpreadIsUniformInDecibelsPerSymbol) {
    const double spread = 6.0;
    channel_impairments impairments;
    impairments.noise_spread = spread;
    constexpr int words = 200;
    std::vector<double> logs;
    long outside_band = 0;
    auto powers = std::make_unique<spectrum>();
    const std::array<int, 63> sent{};
    const double lowest = std::pow(10.0, -spread / 10), highest = std::pow(10.0, spread / 10);
    for (int w = 0; w < words; ++w) {
        rng_stream rng(19, 0, static_cast<std::uint64_t>(w));
        fsk_spectrum(sent, 0.0, impairments, rng, *powers);
        for (const auto& symbol : powers->power) {
            double mean = 0;
            for (const double p : symbol)
                mean += p / 64;
            // The mean of 64 unit exponentials lies in [0.4, 2] but for a chance below 1e-8.
            outside_band += mean < 0.4 * lowest || mean > 2.0 * highest;
            logs.push_back(std::log(mean));
        }
    }
    EXPECT_EQ(outside_band, 0);
    double harmonic = 0, squares = 0;
    for (int k = 1; k <= 63; ++k) {
        harmonic += 1.0 / k;
        squares += 1.0 / (k * k);
    }
    const double psi64 = harmonic - std::numbers::egamma;
    const double trigamma64 = std::numbers::pi * std::numbers::pi / 6 - squares;
    const double width = spread * std::numbers::ln10 / 10;
    const double expected_mean = psi64 - std::log(64.0);
    const double expected_variance = width * width / 3 + trigamma64;

    const double n = static_cast<double>(logs.size());
    double mean = 0;
    for (const double l : logs)
        mean += l / n;
    double m2 = 0, m4 = 0;
    for (const double l : logs) {
        m2 += (l - mean) * (l - mean) / n;
        m4 += std::pow(l - mean, 4) / n;
    }
    EXPECT_NEAR(mean, expected_mean, Z999 * std::sqrt(expected_variance / n));
    EXPECT_NEAR(m2, expected_variance, Z999 * std::sqrt((m4 - m2 * m2) / n));
}

}  // namespace
