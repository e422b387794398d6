// SPDX-License-Identifier: MIT
// Encode and decode throughput of the channel-order entry points on seeded random words, next
// to the reference copies of the code they replaced (only the ratio within one run means much
// on a shared machine).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "jt65/rs/channel.h"
#include "support/reference_decoder.h"
#include "words.h"

namespace {

constexpr int WORDS = 256;

using bench_words::make_words;

template <auto Encode>
void BM_Encode(benchmark::State& state) {
    const auto words = make_words(WORDS, 0, 0, 1);
    std::array<int, 63> channel;
    size_t i = 0;
    for (auto _ : state) {
        Encode(words[i++ % WORDS].symbols.data(), channel.data());
        benchmark::DoNotOptimize(channel);
    }
    state.SetItemsProcessed(state.iterations());
}

template <auto Decode>
void BM_Decode(benchmark::State& state) {
    const int errors = static_cast<int>(state.range(0));
    const int erasures = static_cast<int>(state.range(1));
    const auto words = make_words(WORDS, errors, erasures, 1000u + errors);
    std::array<int, 12> decoded;
    // Every word within the limit must decode, checked once outside the timed loop.
    for (const auto& w : words) {
        const int numera0[1] = {w.erasure_count};
        const int result = Decode(w.channel.data(), w.erasures.data(), numera0, decoded.data());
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
            Decode(w.channel.data(), w.erasures.data(), numera0, decoded.data()));
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Encode, rs_encode)->Name("Encode");
BENCHMARK_TEMPLATE(BM_Encode, reference_encode)->Name("ReferenceEncode");

void decode_cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"errors", "erasures"});
    for (const auto& [errors, erasures] :
         {std::pair{0, 0}, {1, 0}, {10, 0}, {25, 0}, {26, 0}, {10, 31}, {0, 51}}) {
        b->Args({errors, erasures});  // 26 errors: nearly always a failure
    }
}
// Both as the C callers call them: the console line to standard output (never printed here).
int library_decode(const int received[63], const int era0[], const int numera0[],
                   int decoded[12]) noexcept {
    return rs_decode(received, era0, numera0, decoded);
}
int old_decode(const int received[63], const int era0[], const int numera0[],
               int decoded[12]) noexcept {
    return reference_decode(received, era0, numera0, decoded, stdout);
}
BENCHMARK_TEMPLATE(BM_Decode, library_decode)->Name("Decode")->Apply(decode_cases);
BENCHMARK_TEMPLATE(BM_Decode, old_decode)->Name("ReferenceDecode")->Apply(decode_cases);

BENCHMARK_MAIN();
