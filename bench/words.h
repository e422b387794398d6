// SPDX-License-Identifier: MIT
// Seeded received words for the codec benchmarks: a random message, errors at distinct random
// positions with random wrong values, erased symbols wrong too, erasures in codec order.
#pragma once

#include <array>
#include <random>
#include <vector>

#include "jt65/rs/channel.h"

namespace bench_words {

struct Received {
    std::array<int, 12> symbols;
    std::array<int, 63> channel;
    std::array<int, 51> erasures;
    int erasure_count;
};

inline std::vector<Received> make_words(int count, int errors, int erasures, unsigned seed) {
    std::mt19937 rng(seed);
    auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<Received> words(static_cast<size_t>(count));
    for (auto& w : words) {
        for (int& s : w.symbols)
            s = below(64);
        rs_encode(w.symbols.data(), w.channel.data());
        std::array<int, 63> order;
        for (int i = 0; i < 63; ++i)
            order[i] = i;
        for (int i = 0; i < errors + erasures; ++i)
            std::swap(order[i], order[i + below(63 - i)]);
        for (int i = 0; i < errors + erasures; ++i)
            w.channel[order[i]] ^= 1 + below(63);
        for (int i = 0; i < erasures; ++i)
            w.erasures[i] = 62 - order[errors + i];  // codec position of the channel index
        w.erasure_count = erasures;
    }
    return words;
}

}  // namespace bench_words
