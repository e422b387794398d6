// SPDX-License-Identifier: MIT
// Simulation throughput at 25 errors: one trial with and without decoding, and the engine on
// two threads, to set against BM_Decode/errors:25 of rs_bench.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "jt65/sim/engine.h"
#include "jt65/sim/trial.h"

namespace {

using namespace jt65::sim;

// Trials at 25 errors, each with its own stream, through one decoder.
void run_trials(benchmark::State& state, const decoder& d) {
    const std::array<decoder, 1> decoders{d};
    auto work = std::make_unique<trial_workspace>();
    std::array<decoder_outcome, 1> outcomes{};
    std::uint64_t t = 0;
    for (auto _ : state) {
        run_trial({channel_kind::errors, 25, 0}, {1, 25, t++}, std::nullopt, decoders, false, *work,
                  outcomes);
        benchmark::DoNotOptimize(outcomes);
    }
    state.SetItemsProcessed(state.iterations());
}

// Everything a trial does except decoding: payload, chain, channel, counting.
void BM_TrialWithoutDecoding(benchmark::State& state) {
    run_trials(state,
               {"none", [](const decoder_input&, rng_stream&, decoder_output&) { return -1; }});
}

void BM_TrialHard(benchmark::State& state) {
    run_trials(state, hard_decoder());
}

// Wall-clock words per second of the engine, as "simulate --errors 25 --threads N" runs it.
void BM_Simulate(benchmark::State& state) {
    simulation_setup setup;
    setup.points = {25};
    setup.trials = 8192;
    run_control control;
    control.threads = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(simulate(setup, control));
    state.SetItemsProcessed(state.iterations() * setup.trials);
}

}  // namespace

BENCHMARK(BM_TrialWithoutDecoding);
BENCHMARK(BM_TrialHard);
BENCHMARK(BM_Simulate)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime();

BENCHMARK_MAIN();
