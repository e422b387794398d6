// SPDX-License-Identifier: MIT
// The 64-FSK spectrum with impairments: every bin is formed as a complex amplitude, since the
// signal, its leakage, the noise and a carrier add up in amplitude before the power is taken.
#include <cmath>
#include <complex>
#include <numbers>

#include "jt65/sim/fsk.h"
#include "jt65/sim/portable_math.h"

namespace jt65::sim {

namespace {

using complex = std::complex<double>;

constexpr int TONES = SPECTRUM_TONES;

// sin(pi x) / (pi x), exactly 0 at the other bins' centres: without an offset nothing leaks.
double sinc(double x) noexcept {
    if (x == std::round(x)) return x == 0 ? 1.0 : 0.0;
    return sin_pi(x) / (std::numbers::pi * x);
}

// The share of a tone's amplitude that reaches a bin, at index (bin - tone) + TONES - 1.
using leakage = std::array<double, 2 * TONES - 1>;

leakage leakage_of(double offset) noexcept {
    leakage out;
    for (int i = 0; i < 2 * TONES - 1; ++i)
        out[i] = sinc(i - (TONES - 1) - offset);
    return out;
}

// Unit mean power; the two parts drawn in this order.
complex complex_gaussian(rng_stream& rng) noexcept {
    const double in_phase = rng.gaussian();
    const double quadrature = rng.gaussian();
    return complex(in_phase, quadrature) * std::numbers::sqrt2 * 0.5;
}

complex random_phase(rng_stream& rng) noexcept {
    const double turns = 2 * rng.uniform();
    return complex(cos_pi(turns), sin_pi(turns));
}

// What changes from one symbol to the next.
struct symbol_conditions {
    complex signal;      // the tone's amplitude, before it leaks into the bins
    double noise = 1.0;  // the amplitude scale of every bin's noise
    complex carrier;
};

symbol_conditions draw_conditions(const channel_impairments& impairments, double amplitude,
                                  double carrier_amplitude, rng_stream& rng) noexcept {
    symbol_conditions c{amplitude, 1.0, 0.0};
    if (impairments.noise_spread)
        c.noise = portable_pow10((2 * rng.uniform() - 1) * *impairments.noise_spread / 20);
    if (impairments.fading) c.signal *= complex_gaussian(rng);
    if (impairments.offset) c.signal *= random_phase(rng);
    if (impairments.carrier) c.carrier = carrier_amplitude * random_phase(rng);
    return c;
}

}  // namespace

void fsk_spectrum(const std::array<int, 63>& sent, double es_n0,
                  const channel_impairments& impairments, rng_stream& rng,
                  jt65::spectrum& out) noexcept {
    if (!impairments.any()) {
        fsk_spectrum(sent, es_n0, rng, out);
        return;
    }
    const leakage leak = leakage_of(impairments.offset.value_or(0.0));
    const int carrier_bin = impairments.carrier ? static_cast<int>(rng.below(TONES)) : -1;
    const double carrier_amplitude = portable_pow10(impairments.carrier.value_or(0.0) / 20);
    const double amplitude = std::sqrt(es_n0);
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s) {
        const int tone = sent[s] & 63;
        const symbol_conditions c = draw_conditions(impairments, amplitude, carrier_amplitude, rng);
        for (int k = 0; k < TONES; ++k) {
            complex bin = c.signal * leak[k - tone + TONES - 1] + c.noise * complex_gaussian(rng);
            if (k == carrier_bin) bin += c.carrier;
            out.power[s][k] = std::norm(bin);
        }
    }
}

void received_spectrum(const std::array<int, 63>& sent, double snr_db,
                       const channel_impairments& impairments, std::uint64_t seed,
                       jt65::spectrum& out) noexcept {
    rng_stream rng(seed, 0, 0);
    fsk_spectrum(sent, es_n0_ratio(es_n0_db_of_snr(snr_db)), impairments, rng, out);
}

}  // namespace jt65::sim
