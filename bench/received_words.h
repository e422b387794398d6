// SPDX-License-Identifier: MIT
// Received words for the receiver's benchmarks: a message through 64-FSK on white noise, read as
// the receiver reads it (no front end), from the trial's own stream of seed 1.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "jt65/chain/chain.h"
#include "jt65/receiver/word.h"
#include "jt65/sim/fsk.h"

namespace bench_words {

struct reception {
    jt65::code_word sent;
    jt65::receiver::received_word word;
};

// The given message, or twelve uniform symbols drawn from the trial's stream.
inline reception received_at(double snr_db, std::uint64_t trial,
                             const std::optional<std::array<int, 12>>& message = std::nullopt) {
    jt65::sim::rng_stream rng(1, 0, trial);
    std::array<int, 12> symbols{};
    if (message) {
        symbols = *message;
    } else {
        for (int& symbol : symbols)
            symbol = static_cast<int>(rng.below(64));
    }
    reception r{jt65::encode(symbols), {}};
    auto powers = std::make_unique<jt65::spectrum>();
    jt65::sim::fsk_spectrum(jt65::to_tones(r.sent),
                            jt65::sim::es_n0_ratio(jt65::sim::es_n0_db_of_snr(snr_db)), rng,
                            *powers);
    r.word = jt65::receiver::read_word(*powers);
    return r;
}

}  // namespace bench_words
