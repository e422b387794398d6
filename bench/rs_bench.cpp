// SPDX-License-Identifier: MIT
// Encode and decode throughput of the channel-order entry points on seeded random words.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "jt65/rs/channel.h"

namespace {

constexpr int WORDS = 256;

struct Received {
    std::array<int, 12> symbols;
    std::array<int, 63> channel;
    std::array<int, 51> erasures;
    int erasure_count;
};

std::vector<Received> make_words(int errors, int erasures, unsigned seed) {
    std::mt19937 rng(seed);
    auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<Received> words(WORDS);
    for (auto& w : words) {
        for (int& s : w.symbols) s = below(64);
        rs_encode(w.symbols.data(), w.channel.data());
        std::array<int, 63> order;
        for (int i = 0; i < 63; ++i) order[i] = i;
        for (int i = 0; i < errors + erasures; ++i) std::swap(order[i], order[i + below(63 - i)]);
        for (int i = 0; i < errors; ++i) w.channel[order[i]] ^= 1 + below(63);
        for (int i = 0; i < erasures; ++i) {
            w.channel[order[errors + i]] = below(64);
            w.erasures[i] = 62 - order[errors + i];  // codec position of the channel index
        }
        w.erasure_count = erasures;
    }
    return words;
}

void BM_Encode(benchmark::State& state) {
    const auto words = make_words(0, 0, 1);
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
    const auto words = make_words(errors, erasures, 1000u + errors);
    std::array<int, 12> decoded;
    // Every word must decode, checked once outside the timed loop.
    for (const auto& w : words) {
        const int numera0[1] = {w.erasure_count};
        if (rs_decode(w.channel.data(), w.erasures.data(), numera0, decoded.data()) < 0 ||
            decoded != w.symbols) {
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
    ->Args({10, 31});

BENCHMARK_MAIN();
