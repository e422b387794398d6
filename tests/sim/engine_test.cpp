// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "jt65/sim/engine.h"
#include "jt65/sim/fsk.h"
#include "jt65/sim/theory.h"
#include "statistics.h"

namespace {

using namespace jt65::sim;

using sim_tests::Z999;

simulation_setup setup_of(channel_kind channel, std::vector<double> points, long trials,
                          int erasures = 0) {
    simulation_setup s;
    s.channel = channel;
    s.points = std::move(points);
    s.trials = trials;
    s.erasures = erasures;
    s.seed = 42;
    return s;
}

simulation_result run(const simulation_setup& setup, int threads) {
    run_control control;
    control.threads = threads;
    return simulate(setup, control);
}

// The counts without the timing, for comparing runs; -1 for a count the result lacks.
std::vector<std::vector<long>> counts_of(const simulation_result& r) {
    std::vector<std::vector<long>> out;
    for (const point_result& p : r.points)
        out.push_back({std::lround(p.x * 1000), p.trials, p.decoded, p.failed, p.wrong,
                       p.symbol_errors.value_or(-1), p.bit_errors.value_or(-1)});
    return out;
}

channel_impairments all_impairments() {
    channel_impairments i;
    i.fading = fading_kind::rayleigh;
    i.offset = 0.3;
    i.carrier = -3;
    i.noise_spread = 2;
    return i;
}

TEST(Engine, CountsDoNotDependOnTheThreadCount) {
    simulation_setup snr = setup_of(channel_kind::snr, {-23.5, -22.5}, 450);
    simulation_setup stopped = snr;
    stopped.failures = 60;  // ends the first point early, in the middle of the run
    simulation_setup impaired = setup_of(channel_kind::snr, {-19, -17}, 200);
    impaired.impairments = all_impairments();
    for (const simulation_setup& s : {snr, stopped, impaired}) {
        const auto one = counts_of(run(s, 1));
        EXPECT_EQ(counts_of(run(s, 2)), one);
        EXPECT_EQ(counts_of(run(s, 7)), one);
    }
}

TEST(Engine, FailureStopFallsOnTheFirstWholeBlockThatReachesIt) {
    simulation_setup s = setup_of(channel_kind::errors, {26, 30}, 2000);
    s.failures = 100;
    const simulation_result r = run(s, 2);
    ASSERT_EQ(r.points.size(), 2u);
    for (const point_result& p : r.points) {
        // Nearly every word fails at 26 and 30 errors, so the stop is in the second block.
        EXPECT_EQ(p.trials, 2 * TRIAL_BLOCK) << "x = " << p.x;
        EXPECT_GE(p.not_decoded(), 100) << "x = " << p.x;
        EXPECT_EQ(p.trials, p.decoded + p.failed + p.wrong);
    }
}

void expect_shards_add_up(const simulation_setup& whole) {
    const auto expected = counts_of(run(whole, 2));
    std::vector<std::vector<long>> sum(expected.size(), std::vector<long>(7, 0));
    long covered = 0;
    for (long k = 0; k < 3; ++k) {
        simulation_setup part = whole;
        part.shard = shard_slice{k, 3};
        const trial_range range = shard_range(whole.trials, part.shard);
        EXPECT_EQ(range.first, covered) << "shard " << k;
        covered = range.last;
        const auto counts = counts_of(run(part, 2));
        for (std::size_t p = 0; p < counts.size(); ++p) {
            sum[p][0] = counts[p][0];
            for (int c = 1; c < 7; ++c)
                sum[p][c] += counts[p][c];
        }
    }
    EXPECT_EQ(covered, whole.trials);
    EXPECT_EQ(sum, expected);
}

TEST(Engine, ShardsAddUpToTheWholeRun) {
    expect_shards_add_up(setup_of(channel_kind::ser, {0.3, 0.4}, 1000));
    simulation_setup impaired = setup_of(channel_kind::snr, {-18}, 300);
    impaired.impairments = all_impairments();
    expect_shards_add_up(impaired);
    simulation_setup noise = setup_of(channel_kind::noise, {0}, 300);
    noise.impairments.carrier = 10;
    noise.impairments.noise_spread = 3;
    expect_shards_add_up(noise);
}

// Within 2e + f <= 51 the code corrects everything, whatever the positions and values.
TEST(Engine, EveryWordWithinTheBoundDecodes) {
    struct row {
        int errors, erasures;
    };
    for (const row r : {row{25, 0}, row{20, 11}, row{1, 49}, row{0, 51}}) {
        const simulation_result res =
            run(setup_of(channel_kind::errors, {double(r.errors)}, 300, r.erasures), 2);
        EXPECT_EQ(res.points.at(0).decoded, 300)
            << r.errors << " errors, " << r.erasures << " erasures";
    }
}

TEST(Engine, BeyondTheBoundNothingDecodesAndNothingIsWrong) {
    const simulation_result r = run(setup_of(channel_kind::errors, {27, 28, 29, 30}, 400), 2);
    for (const point_result& p : r.points) {
        EXPECT_EQ(p.decoded, 0) << "x = " << p.x;
        EXPECT_EQ(p.wrong, 0) << "x = " << p.x;
    }
}

// At 26 errors the decoder sometimes still finds the true error locator. No other code word
// lies within 25 of the received word (it is 26 from the sent one, which is 52 from any
// other), so nothing can come back wrong.
TEST(Engine, TwentySixErrorsSometimesDecodeAndNeverWrongly) {
    const simulation_result r = run(setup_of(channel_kind::errors, {26}, 3000), 2);
    const point_result& p = r.points.at(0);
    EXPECT_EQ(p.wrong, 0);
    EXPECT_GT(p.decoded, 0);
    EXPECT_LT(p.decoded, p.trials / 20);
    RecordProperty("decoded_fraction_at_26", std::to_string(double(p.decoded) / p.trials));
    std::printf("26 errors: %ld of %ld words decoded\n", p.decoded, p.trials);
}

void expect_within(double value, interval i, const std::string& what) {
    EXPECT_LE(i.low, value) << what;
    EXPECT_GE(i.high, value) << what;
}

// The symbols of a word are decided independently, so its symbol errors are binomial over all
// 63 n symbols of the point.
void expect_symbol_error_rate(const point_result& p, double symbol_error, const std::string& what) {
    ASSERT_TRUE(p.symbol_errors.has_value()) << what;
    expect_within(symbol_error, wilson_interval(*p.symbol_errors, 63 * p.trials, Z999),
                  "ser at " + what);
}

// P(26 of 63 symbols wrong) times the bit error rate such a word hands on when it fails: the
// share of the bounded-distance theory that the decoder keeps when it still finds the word.
double twenty_six_share(double p) {
    const double log_choose = std::lgamma(64.0) - std::lgamma(27.0) - std::lgamma(38.0);
    return std::exp(log_choose + 26 * std::log(p) + 37 * std::log1p(-p)) * 26 / 63 * 32 / 63;
}

// The bit errors of a word lie in 0..72, so their variance is at most 72 times their mean and
// the standard error of the rate at most sqrt(ber / n). The decoder finds some words with 26
// errors that the bounded-distance theory counts as failed, so the rate may fall below the
// theory by that share.
void expect_bit_error_rate(const point_result& p, double symbol_error, const std::string& what) {
    ASSERT_TRUE(p.bit_errors.has_value()) << what;
    const double high = bit_error_beyond_t(symbol_error);
    const double low = high - twenty_six_share(symbol_error);
    const double margin = Z999 * std::sqrt(high / static_cast<double>(p.trials));
    expect_within(*p.bit_error_rate(), {low - margin, high + margin}, "ber at " + what);
}

// Hard decisions on the FSK channel against the binomial theory of a bounded-distance
// decoder; the theory's symbol error rate is itself checked against the 64-bin channel.
TEST(Engine, SnrErrorRatesMatchTheory) {
    const simulation_setup s = setup_of(channel_kind::snr, {-23.5, -22.5, -21.5}, 2000);
    const simulation_result r = run(s, 2);
    for (const point_result& p : r.points) {
        const std::string what = "SNR " + std::to_string(p.x) + " dB";
        const double theory = *theory_at(s, p.x);
        expect_within(theory, wilson_interval(p.not_decoded(), p.trials, Z999), what);
        const double symbol_error = fsk64_symbol_error(es_n0_ratio(es_n0_db_of_snr(p.x)));
        expect_symbol_error_rate(p, symbol_error, what);
        expect_bit_error_rate(p, symbol_error, what);
    }
}

// With fading alone the theory keeps the bounded-distance form with the Rayleigh symbol error
// rate, itself checked against the channel's 64 bins; other impairments have none.
TEST(Engine, FadingErrorRatesMatchTheory) {
    simulation_setup s = setup_of(channel_kind::snr, {-21, -20, -19}, 1000);
    s.impairments.fading = fading_kind::rayleigh;
    const simulation_result r = run(s, 2);
    for (const point_result& p : r.points) {
        const std::string what = "SNR " + std::to_string(p.x) + " dB";
        const double symbol_error = fsk64_rayleigh_symbol_error(es_n0_ratio(es_n0_db_of_snr(p.x)));
        const double theory = word_error_beyond_t(symbol_error);
        EXPECT_EQ(theory_at(s, p.x), theory) << what;
        expect_within(theory, wilson_interval(p.not_decoded(), p.trials, Z999), what);
        expect_symbol_error_rate(p, symbol_error, what);
        expect_bit_error_rate(p, symbol_error, what);
    }
    s.impairments.offset = 0.0;
    EXPECT_FALSE(theory_at(s, -20).has_value());
    simulation_setup carrier = setup_of(channel_kind::snr, {-20}, 1);
    carrier.impairments.carrier = -10;
    EXPECT_FALSE(theory_at(carrier, -20).has_value());
}

// The errors channel makes exactly e wrong symbols besides its erasures, and within the bound
// every message comes back whole.
TEST(Engine, ErrorsChannelSymbolErrorsAreExactlyE) {
    struct row {
        int errors, erasures;
    };
    for (const row r : {row{0, 0}, row{3, 4}, row{20, 11}, row{25, 0}, row{30, 0}, row{40, 10}}) {
        const simulation_result res =
            run(setup_of(channel_kind::errors, {double(r.errors)}, 200, r.erasures), 2);
        const point_result& p = res.points.at(0);
        EXPECT_EQ(p.symbol_errors, r.errors * p.trials)
            << r.errors << " errors, " << r.erasures << " erasures";
        if (2 * r.errors + r.erasures <= 51) {
            EXPECT_EQ(p.bit_errors, 0) << r.errors << " errors, " << r.erasures << " erasures";
        }
    }
}

// Beyond the code every word fails and hands on its message symbols as received. With e errors
// at random positions the wrong ones among the twelve are hypergeometric, M ~ H(63, e, 12), and
// each wrong value differs from the sent one by a uniform non-zero 6-bit value W, whose bits
// sum to 6 * 32 = 192 and whose squared weights to sum C(6,k) k^2 = 672 over the 63 values.
// So a word's bit errors B have E B = E M E W and Var B = E M Var W + Var M (E W)^2.
TEST(Engine, BitErrorsBeyondTheCodeAreTheReceivedMessageSymbols) {
    const long trials = 3000;
    const simulation_result r = run(setup_of(channel_kind::errors, {30, 40}, trials), 2);
    for (const point_result& p : r.points) {
        const double e = p.x;
        const double mean_m = 12 * e / 63;
        const double var_m = 12 * (e / 63) * (1 - e / 63) * (63.0 - 12) / (63 - 1);
        const double mean_w = 192.0 / 63, var_w = 672.0 / 63 - mean_w * mean_w;
        const double mean_b = mean_m * mean_w;
        const double var_b = mean_m * var_w + var_m * mean_w * mean_w;
        ASSERT_EQ(p.failed, trials) << e << " errors";
        ASSERT_TRUE(p.bit_errors.has_value());
        const double measured = static_cast<double>(*p.bit_errors) / static_cast<double>(trials);
        EXPECT_NEAR(measured, mean_b, Z999 * std::sqrt(var_b / static_cast<double>(trials)))
            << e << " errors";
    }
}

// The same point named as SNR, Es/N0 or Eb/N0 runs the same trials. Es/N0 is the SNR in
// 2500 Hz times the 4096/11025 s of a symbol times 2500 Hz; Eb/N0 spreads a word's 63 symbols'
// energy over its 72 bits.
TEST(Engine, EveryAxisOfTheSnrChannelRunsTheSameTrials) {
    const double snr = -22.5;
    const double es_n0 = snr + 10 * std::log10(2500 * 4096 / 11025.0);
    const double eb_n0 = es_n0 + 10 * std::log10(63 / 72.0);
    const simulation_setup plain = setup_of(channel_kind::snr, {snr}, 300);
    simulation_setup spread = plain;  // measured in all 64 bins
    spread.impairments.noise_spread = 1;
    for (const simulation_setup& base : {plain, spread}) {
        const auto expected = counts_of(run(base, 2));
        for (const auto& [axis, x] :
             {std::pair{snr_axis::es_n0, es_n0}, std::pair{snr_axis::eb_n0, eb_n0}}) {
            simulation_setup s = base;
            s.axis = axis;
            s.points = {x};
            auto counts = counts_of(run(s, 2));
            counts.at(0).at(0) = expected.at(0).at(0);  // the point as named
            EXPECT_EQ(counts, expected) << snr_axis_name(axis);
            if (!base.impairments.any()) {
                EXPECT_NEAR(*theory_at(s, x), *theory_at(base, snr), 1e-12) << snr_axis_name(axis);
            }
        }
    }
}

TEST(Engine, ZerosChannelIsTheDemosDamage) {
    simulation_setup s = setup_of(channel_kind::zeros, {0, 25, 27}, 200);
    const simulation_result r = run(s, 2);
    EXPECT_EQ(r.points.at(0).decoded, 200);
    EXPECT_EQ(r.points.at(1).decoded, 200);  // at most 25 symbols can be wrong
    EXPECT_FALSE(theory_at(s, 25).has_value());
}

TEST(Engine, StopFlagAbandonsTheRunningPoint) {
    const std::atomic<bool> stop = true;
    run_control control;
    control.threads = 2;
    control.stop = &stop;
    const simulation_result r = simulate(setup_of(channel_kind::errors, {1, 2}, 100), control);
    EXPECT_TRUE(r.interrupted);
    EXPECT_TRUE(r.points.empty());
}

}  // namespace
