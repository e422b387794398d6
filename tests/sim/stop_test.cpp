// SPDX-License-Identifier: MIT
// A simulation stopped early keeps what it finished: the first trials of the running point,
// counted as a run of exactly that many trials counts them, and no later point.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "jt65/sim/engine.h"
#include "jt65/sim/receiver_decoders.h"

namespace {

using namespace jt65::sim;

// 26 errors: mostly failures and some decodes, so that counts tell runs apart. Only a stop
// ends it.
simulation_setup endless_run() {
    simulation_setup s;
    s.channel = channel_kind::errors;
    s.points = {26, 27};
    s.trials = 1'000'000'000'000;
    s.seed = 5;
    return s;
}

std::vector<long> counts_of(const point_result& p) {
    return {p.trials, p.decoded, p.failed, p.wrong};
}

// The stopped run holds one partial point, with the counts of a run of just its trials.
void expect_the_first_trials(const simulation_result& stopped, int threads) {
    ASSERT_TRUE(stopped.interrupted);
    ASSERT_EQ(stopped.points.size(), 1u) << "a later point ran";
    const point_result& p = stopped.points[0];
    EXPECT_TRUE(p.partial);
    ASSERT_GT(p.trials, 0);
    simulation_setup exact = stopped.setup;
    exact.points = {p.x};
    exact.trials = p.trials;
    run_control control;
    control.threads = threads;
    const simulation_result whole = simulate(exact, control);
    ASSERT_EQ(whole.points.size(), 1u);
    EXPECT_FALSE(whole.interrupted);
    EXPECT_FALSE(whole.points[0].partial);
    EXPECT_EQ(counts_of(p), counts_of(whole.points[0])) << threads << " threads";
}

TEST(EngineStop, FromAnotherThreadKeepsTheFirstTrials) {
    for (const int threads : {1, 2}) {
        std::atomic<bool> stop = false;
        std::atomic<long> finished = 0;
        run_control control;
        control.threads = threads;
        control.stop = &stop;
        control.on_progress = [&finished](const progress& now) { finished = now.trials_done; };
        std::thread stopper([&] {
            while (finished < 1000)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            stop = true;
        });
        const simulation_result r = simulate(endless_run(), control);
        stopper.join();
        expect_the_first_trials(r, threads);
    }
}

// A decoder that asks for the stop on its 101st word: that trial may have been cut short, so
// the point keeps 100, a block and a part of the next.
TEST(EngineStop, TheTrialTheStopReachesDoesNotCount) {
    std::atomic<bool> stop = false;
    std::atomic<long> words = 0;
    const decoder hard = hard_decoder();
    const decoder stopping{"hard",
                           [&](const decoder_input& w, rng_stream& rng, decoder_output& out) {
                               if (++words == 101) stop = true;
                               return hard.decode(w, rng, out);
                           }};
    run_control control;
    control.stop = &stop;
    control.decoders = {stopping};
    const simulation_result r = simulate(endless_run(), control);
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_EQ(r.points[0].trials, 100);
    expect_the_first_trials(r, 2);
}

TEST(EngineStop, ReachesTheLongestSoftSearch) {
    simulation_setup s;
    s.channel = channel_kind::snr;
    s.points = {-30, -29};
    s.trials = 4;
    std::atomic<bool> stop = false;
    run_control control;
    control.threads = 2;
    control.stop = &stop;
    control.decoders = {*decoder_named("soft:10000000")};
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop = true;
    });
    // Without the stop each of these words searches for minutes (the TIMEOUT of the test).
    const simulation_result r = simulate(s, control);
    stopper.join();
    EXPECT_TRUE(r.interrupted);
    for (const point_result& p : r.points) {
        EXPECT_EQ(p.x, -30);
        EXPECT_TRUE(p.partial);
    }
}

}  // namespace
