// SPDX-License-Identifier: MIT
// The channels a simulated word passes through, in transmitted (channel) order.
#pragma once

#include <array>

#include "jt65/chain/tone_powers.h"
#include "jt65/sim/channel_kind.h"
#include "jt65/sim/impairments.h"
#include "jt65/sim/rng.h"

namespace jt65::sim {

// Erasures a word can carry: each one costs the decoder one of the 51 parity symbols.
inline constexpr int MAX_ERASURES = 63 - 12;

// The SNR points a simulation takes, in dB; far beyond any useful value either way.
inline constexpr double MAX_SNR_DB = 1000;

// Whether x is a point of the channel: a whole number 0..63 of symbols (with the erasures
// within the 63 too), a probability, or an SNR within +-MAX_SNR_DB.
bool point_in_range(channel_kind kind, double x, int erasures) noexcept;

struct channel_point {
    channel_kind kind = channel_kind::errors;
    double x = 0;      // errors and zeros take whole numbers 0..63
    int erasures = 0;  // errors channel only: extra random values, declared unreliable
    channel_impairments impairments{};  // snr and noise channels only
};

// What the receiver hands to a decoder.
struct channel_word {
    std::array<int, 63> symbols{};   // decided symbols, transmitted order
    std::array<int, 63> erasures{};  // declared unreliable, transmitted indices
    int erasure_count = 0;
    bool has_spectrum = false;
    jt65::spectrum spectrum;  // valid when has_spectrum
};

// Sends the transmitted word through the channel. The snr channel measures the full spectrum
// when want_spectrum is set or any impairment is, and decides for its strongest bins; otherwise
// it draws the decisions directly (same distribution, far fewer random numbers).
void pass_channel(const channel_point& point, const std::array<int, 63>& sent, rng_stream& rng,
                  bool want_spectrum, channel_word& out) noexcept;

}  // namespace jt65::sim
