// SPDX-License-Identifier: MIT
// The receiver's decoders on one received word: a word its hard decisions decode must cost
// soft:10000 no more than the hard decoder, and an information-set decode should cost about what
// an errors-and-erasures decode does.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "information_set.h"
#include "jt65/receiver/decoder.h"
#include "jt65/rs/channel.h"
#include "received_words.h"

namespace {

using namespace jt65;

const std::array<int, 12> MESSAGE{62, 4, 16, 50, 62, 53, 60, 31, 15, 51, 49, 16};

receiver::received_word word_at(double snr_db, std::uint64_t trial) {
    return bench_words::received_at(snr_db, trial, MESSAGE).word;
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

// Some sets of twelve distinct positions, spread over the word.
std::array<std::array<int, receiver::INFORMATION_SET>, 8> some_sets() {
    std::array<std::array<int, receiver::INFORMATION_SET>, 8> sets{};
    for (int s = 0; s < 8; ++s)
        for (int i = 0; i < receiver::INFORMATION_SET; ++i)
            sets[s][i] = (5 * i + 7 * s) % receiver::WORD_SYMBOLS;
    return sets;
}

// One decode of a soft search on pure noise, without drawing the set.
void BM_InformationSetDecode(benchmark::State& state) {
    const receiver::received_word word = word_at(-100.0, 0);
    receiver::information_set_decoder decoder(word);
    const auto sets = some_sets();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(decoder.decode(sets[next]));
        next = (next + 1) % sets.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// For scale: an errors-and-erasures decode of the same word's hard decisions with 47 erasures,
// which corrects two errors among the 16 symbols kept.
void BM_ErasuresDecode(benchmark::State& state) {
    const receiver::received_word word = word_at(-100.0, 0);
    const auto sets = some_sets();
    std::array<std::array<int, 47>, 8> erased{};
    for (std::size_t s = 0; s < sets.size(); ++s) {
        std::array<bool, receiver::WORD_SYMBOLS> kept{};
        for (int i = 0; i < 16; ++i)
            kept[(sets[s][i % receiver::INFORMATION_SET] + i / receiver::INFORMATION_SET) %
                 receiver::WORD_SYMBOLS] = true;
        for (int k = 0, n = 0; k < receiver::WORD_SYMBOLS && n < 47; ++k)
            if (!kept[k]) erased[s][n++] = receiver::WORD_SYMBOLS - 1 - k;  // codec positions
    }
    const int count[1] = {47};
    std::array<int, 12> message{};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            rs_decode(word.first.data(), erased[next].data(), count, message.data()));
        next = (next + 1) % erased.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// A word far below the limit: every information set is tried; items are decodes, each with the
// drawing of its set.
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
BENCHMARK(BM_InformationSetDecode);
BENCHMARK(BM_ErasuresDecode);
BENCHMARK(BM_SoftPatterns);

BENCHMARK_MAIN();
