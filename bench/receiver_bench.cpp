// SPDX-License-Identifier: MIT
// The receiver's decoders on one received word: a word its hard decisions decode must cost
// soft:10000 no more than the hard decoder, and a soft pattern should cost about one decode.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "jt65/receiver/decoder.h"
#include "jt65/sim/fsk.h"
#include "jt65/sim/trial.h"

namespace {

using namespace jt65;

const std::array<int, 12> MESSAGE{62, 4, 16, 50, 62, 53, 60, 31, 15, 51, 49, 16};

receiver::received_word word_at(double snr_db, std::uint64_t trial) {
    sim::rng_stream rng(1, 0, trial);
    auto powers = std::make_unique<receiver::spectrum>();
    const double es_n0 = sim::es_n0_ratio(sim::es_n0_db_of_snr(snr_db));
    sim::fsk_spectrum(sim::transmitted_word(MESSAGE), es_n0, rng, *powers);
    return receiver::read_word(*powers);
}

// The first word at -21 dB that hard decisions decode (nearly every one there).
receiver::received_word hard_decodable_word() {
    const receiver::decoder_choice hard{receiver::decoder_kind::hard, 0};
    for (std::uint64_t trial = 0;; ++trial) {
        receiver::received_word word = word_at(-21.0, trial);
        if (receiver::decode_word(word, hard, 0).decoded) return word;
    }
}

void BM_HardDecodableWord(benchmark::State& state, const char* name) {
    const receiver::received_word word = hard_decodable_word();
    const receiver::decoder_choice choice = *receiver::parse_decoder(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(receiver::decode_word(word, choice, 1));
}

// A word far below the limit: every pattern is tried; items are decodes.
void BM_SoftPatterns(benchmark::State& state) {
    const receiver::received_word word = word_at(-30.0, 0);
    const receiver::decoder_choice soft{receiver::decoder_kind::soft, 1000};
    std::int64_t decodes = 0;
    for (auto _ : state) {
        const receiver::decode_result result = receiver::decode_word(word, soft, 1);
        decodes += result.decodes;
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(decodes);
}

}  // namespace

BENCHMARK_CAPTURE(BM_HardDecodableWord, hard, "hard");
BENCHMARK_CAPTURE(BM_HardDecodableWord, soft_10000, "soft:10000");
BENCHMARK(BM_SoftPatterns);

BENCHMARK_MAIN();
