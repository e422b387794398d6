// SPDX-License-Identifier: MIT
// Hand-made tone powers for receiver tests, built with the independent model of the chain.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "jt65/receiver/tone_powers.h"
#include "support/reference_chain.h"
#include "support/splitmix64.h"

namespace fixtures {

using jt65::receiver::spectrum;

// Where code word position k goes on air, and the tone that carries value v there.
inline int slot_of(int k) {
    return 9 * (k % 7) + k / 7;
}
inline int tone_of(int v) {
    return v ^ (v >> 1);
}

// Every bin 1, except the given power on the tone of value v at code word position k.
inline void set_value(spectrum& s, int k, int v, double power) {
    s.power[slot_of(k)][tone_of(v)] = power;
}

inline spectrum flat() {
    spectrum s;
    for (auto& row : s.power)
        row.fill(1.0);
    return s;
}

// A clean reception of the code word: its tones at strong, everything else 1.
inline spectrum clean(const reference::Channel& codeword, double strong) {
    spectrum s = flat();
    for (int k = 0; k < 63; ++k)
        set_value(s, k, codeword[k], strong);
    return s;
}

// What a reception meets besides white noise.
struct impairments {
    double offset = 0;      // the tones lie this many bins above their own (-0.5..0.5)
    int carrier_bin = -1;   // a steady carrier in this bin, none if negative
    double carrier_db = 0;  // its power over the noise per bin
};

// 64-FSK on white noise: complex Gaussian noise of mean power 1 in every bin, plus amplitude
// sqrt(es_n0) * sinc(bin - tone - offset) with a random phase per symbol, and the carrier's
// amplitude with a phase of its own; numbers from a splitmix64 stream through Box-Muller, so the
// fixture is the same on every platform. Without impairments no phase is drawn.
inline spectrum noisy(const reference::Channel& codeword, double es_n0, std::uint64_t seed,
                      const impairments& with = {}) {
    testrandom::splitmix64 bits(seed);
    auto uniform = [&bits] { return (static_cast<double>(bits.next() >> 11) + 0.5) * 0x1.0p-53; };
    const double pi = 4.0 * std::atan(1.0);
    // Exactly 0 at the other whole numbers, so that a word on its bins is the plain channel's.
    auto sinc = [pi](double x) {
        if (x == std::round(x)) return x == 0 ? 1.0 : 0.0;
        return std::sin(pi * x) / (pi * x);
    };
    const bool phases = with.offset != 0 || with.carrier_bin >= 0;
    const double carrier = std::sqrt(std::pow(10.0, with.carrier_db / 10));
    std::array<int, 63> sent_tone;
    for (int k = 0; k < 63; ++k)
        sent_tone[slot_of(k)] = tone_of(codeword[k]);
    spectrum s;
    for (int slot = 0; slot < 63; ++slot) {
        const double tone_phase = phases ? 2 * pi * uniform() : 0;
        const double carrier_phase = phases ? 2 * pi * uniform() : 0;
        for (int t = 0; t < 64; ++t) {
            // Each component has variance 1/2: radius sqrt(-ln u), a uniform angle.
            const double radius = std::sqrt(-std::log(uniform()));
            const double angle = 2 * pi * uniform();
            const double a = std::sqrt(es_n0) * sinc(t - sent_tone[slot] - with.offset);
            const double c = t == with.carrier_bin ? carrier : 0;
            const double re =
                radius * std::cos(angle) + a * std::cos(tone_phase) + c * std::cos(carrier_phase);
            const double im =
                radius * std::sin(angle) + a * std::sin(tone_phase) + c * std::sin(carrier_phase);
            s.power[slot][t] = re * re + im * im;
        }
    }
    return s;
}

}  // namespace fixtures
