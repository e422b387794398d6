// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <vector>

#include "jt65/sim/engine.h"
#include "jt65/sim/fsk.h"
#include "jt65/sim/theory.h"

namespace {

using namespace jt65::sim;

constexpr double Z999 = 3.2905;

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

// The counts without the timing, for comparing runs.
std::vector<std::vector<long>> counts_of(const simulation_result& r) {
    std::vector<std::vector<long>> out;
    for (const point_result& p : r.points)
        out.push_back({std::lround(p.x * 1000), p.trials, p.decoded, p.failed, p.wrong});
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
    std::vector<std::vector<long>> sum(expected.size(), std::vector<long>(5, 0));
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
            for (int c = 1; c < 5; ++c)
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

// Hard decisions on the FSK channel against the binomial theory of a bounded-distance
// decoder; the theory's symbol error rate is itself checked against the 64-bin channel.
TEST(Engine, SnrWordErrorRateMatchesTheory) {
    const simulation_setup s = setup_of(channel_kind::snr, {-23.5, -22.5, -21.5}, 2000);
    const simulation_result r = run(s, 2);
    for (const point_result& p : r.points) {
        const double theory = *theory_at(s, p.x);
        const interval i = wilson_interval(p.not_decoded(), p.trials, Z999);
        EXPECT_LE(i.low, theory) << "SNR " << p.x << " dB";
        EXPECT_GE(i.high, theory) << "SNR " << p.x << " dB";
    }
}

// With fading alone the theory keeps the bounded-distance form with the Rayleigh symbol error
// rate, itself checked against the channel's 64 bins; other impairments have none.
TEST(Engine, FadingWordErrorRateMatchesTheory) {
    simulation_setup s = setup_of(channel_kind::snr, {-21, -20, -19}, 1000);
    s.impairments.fading = fading_kind::rayleigh;
    const simulation_result r = run(s, 2);
    for (const point_result& p : r.points) {
        const double theory =
            word_error_beyond_t(fsk64_rayleigh_symbol_error(es_n0_ratio(es_n0_db_of_snr(p.x))));
        EXPECT_EQ(theory_at(s, p.x), theory) << "SNR " << p.x << " dB";
        const interval i = wilson_interval(p.not_decoded(), p.trials, Z999);
        EXPECT_LE(i.low, theory) << "SNR " << p.x << " dB";
        EXPECT_GE(i.high, theory) << "SNR " << p.x << " dB";
    }
    s.impairments.offset = 0.0;
    EXPECT_FALSE(theory_at(s, -20).has_value());
    simulation_setup carrier = setup_of(channel_kind::snr, {-20}, 1);
    carrier.impairments.carrier = -10;
    EXPECT_FALSE(theory_at(carrier, -20).has_value());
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
