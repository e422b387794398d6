// SPDX-License-Identifier: MIT
// Hand-made tone powers for receiver tests, built with the independent model of the chain.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "jt65/receiver/tone_powers.h"
#include "support/reference_chain.h"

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

// 64-FSK on white noise: complex Gaussian noise of mean power 1 in every bin, plus amplitude
// sqrt(es_n0) in the sent tone's bin; numbers from a splitmix64 stream through Box-Muller, so
// the fixture is the same on every platform.
inline spectrum noisy(const reference::Channel& codeword, double es_n0, std::uint64_t seed) {
    std::uint64_t state = seed;
    auto uniform = [&state] {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return (static_cast<double>((z ^ (z >> 31)) >> 11) + 0.5) * 0x1.0p-53;
    };
    const double two_pi = 8.0 * std::atan(1.0);
    std::array<int, 63> sent_tone;
    for (int k = 0; k < 63; ++k)
        sent_tone[slot_of(k)] = tone_of(codeword[k]);
    spectrum s;
    for (int slot = 0; slot < 63; ++slot) {
        for (int t = 0; t < 64; ++t) {
            // Each component has variance 1/2: radius sqrt(-ln u), a uniform angle.
            const double radius = std::sqrt(-std::log(uniform()));
            const double angle = two_pi * uniform();
            const double re =
                radius * std::cos(angle) + (t == sent_tone[slot] ? std::sqrt(es_n0) : 0);
            const double im = radius * std::sin(angle);
            s.power[slot][t] = re * re + im * im;
        }
    }
    return s;
}

}  // namespace fixtures
