// SPDX-License-Identifier: MIT
// One simulated word: a payload through the transmit chain, the channel and each decoder.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "jt65/sim/channel.h"
#include "jt65/sim/decoder.h"

namespace jt65::sim {

enum class outcome {
    decoded,  // the message symbols sent came back
    failed,   // the decoder gave up
    wrong,    // the decoder handed back another message: an undetected error
};

outcome classify(int result, const std::array<int, 12>& sent,
                 const std::array<int, 12>& received) noexcept;

// What one decoder made of one word.
struct decoder_outcome {
    outcome verdict = outcome::failed;
    int bit_errors = 0;  // of the 72 message bits it handed on
    // For a decoder that reports its candidate, on a channel of known likelihood: whether it
    // found another word at least as likely as the one sent, so that maximum likelihood fails too.
    std::optional<bool> ml_lower;
};

// The bits in which two messages differ (six per symbol).
int bit_errors(const std::array<int, 12>& a, const std::array<int, 12>& b) noexcept;

// The message symbols a word of hard decisions (transmitted order) holds: what a receiver hands
// on when the decoder gives up.
std::array<int, 12> message_as_received(const std::array<int, 63>& symbols) noexcept;

// Hard decisions that differ from the word sent; declared erasures do not count.
int symbol_errors(const channel_word& received, const std::array<int, 63>& sent) noexcept;

// Encoded, interleaved and Gray coded: the word that goes on air.
std::array<int, 63> transmitted_word(const std::array<int, 12>& message) noexcept;

// Where a trial draws its numbers from.
struct trial_key {
    std::uint64_t seed;
    std::uint64_t point;
    std::uint64_t trial;
};

// Working memory of one thread; the spectrum is too large to live on every call's stack.
struct trial_workspace {
    channel_word received;
};

// Runs one trial, writes one outcome per decoder and returns the symbol errors of the channel's
// hard decisions. The payload is the given message, or twelve uniform 6-bit symbols from the
// trial's stream. Once *stop is set the outcomes may be those of decodes cut short: a trial
// counts only if stop was still clear after it.
int run_trial(const channel_point& point, const trial_key& key,
              const std::optional<std::array<int, 12>>& message, std::span<const decoder> decoders,
              bool want_spectrum, trial_workspace& work, std::span<decoder_outcome> outcomes,
              const std::atomic<bool>* stop = nullptr);

}  // namespace jt65::sim
