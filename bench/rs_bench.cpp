// SPDX-License-Identifier: MIT
// Encode and decode throughput of the channel-order entry points on seeded random words.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "jt65/rs/channel.h"
#include "words.h"

namespace {

constexpr int WORDS = 256;

using bench_words::make_words;

void BM_Encode(benchmark::State& state) {
    const auto words = make_words(WORDS, 0, 0, 1);
    std::array<int, 63> channel;
    size_t i = 0;
    for (auto _ : state) {
        rs_encode(words[i++ % WORDS].symbols.data(), channel.data());
        benchmark::DoNotOptimize(channel);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Decode(benchmark::State& state) {
    const int errors = static_cast<int>(state.range(0));
    const int erasures = static_cast<int>(state.range(1));
    const auto words = make_words(WORDS, errors, erasures, 1000u + errors);
    std::array<int, 12> decoded;
    // Every word within the limit must decode, checked once outside the timed loop.
    for (const auto& w : words) {
        const int numera0[1] = {w.erasure_count};
        const int result = rs_decode(w.channel.data(), w.erasures.data(), numera0, decoded.data());
        if (2 * errors + erasures <= 51 && (result < 0 || decoded != w.symbols)) {
            state.SkipWithError("a benchmark word did not decode");
            return;
        }
    }
    size_t i = 0;
    for (auto _ : state) {
        const auto& w = words[i++ % WORDS];
        const int numera0[1] = {w.erasure_count};
        benchmark::DoNotOptimize(
            rs_decode(w.channel.data(), w.erasures.data(), numera0, decoded.data()));
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_Encode);
BENCHMARK(BM_Decode)
    ->ArgNames({"errors", "erasures"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({25, 0})
    ->Args({26, 0})  // nearly always a failure
    ->Args({10, 31});

BENCHMARK_MAIN();
