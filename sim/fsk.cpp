// SPDX-License-Identifier: MIT
#include "jt65/sim/fsk.h"

#include <cmath>

#include "jt65/sim/portable_math.h"

namespace jt65::sim {

namespace {

// Simulates what a noncoherent 64-tone receiver gets for a 63-symbol word, with Es/N0 given as a
// power ratio that the two conversions derive from an SNR in dB. One route fills every bin and
// lets strongest_tones decide; the other, fsk_hard_decisions, draws the decisions directly from a
// few random numbers per symbol. Both consume the caller's stream in a fixed order, so moving a
// draw changes the results for a given seed.
constexpr double REFERENCE_BANDWIDTH = 2500.0;           // Hz
constexpr double SYMBOL_RATE = 11025.0 / 4096.0;         // baud
constexpr double COMPONENT_SIGMA = 0.70710678118654752;  // sqrt(1/2): E|n|^2 = 1

// The signal can sit wholly on the in-phase part because the noise has no preferred phase.
// Separate statements fix which part is drawn first.
double signal_bin_power(double amplitude, rng_stream& rng) noexcept {
    const double in_phase = amplitude + COMPONENT_SIGMA * rng.gaussian();
    const double quadrature = COMPONENT_SIGMA * rng.gaussian();
    return in_phase * in_phase + quadrature * quadrature;
}

double noise_bin_power(rng_stream& rng) noexcept {
    const double in_phase = COMPONENT_SIGMA * rng.gaussian();
    const double quadrature = COMPONENT_SIGMA * rng.gaussian();
    return in_phase * in_phase + quadrature * quadrature;
}

// The largest of 63 independent unit exponentials: F(x) = (1 - e^-x)^63, so x = -log(1 - U^(1/63)).
double largest_noise_power(rng_stream& rng) noexcept {
    const double u = rng.uniform();
    // For example, u = 0.5 gives about 4.52, the median of the largest noise power; u = 0 gives 0.
    return -std::log1p(-std::exp(std::log(u) / 63.0));
}

}  // namespace

double es_n0_db_of_snr(double snr_db) noexcept {
    // The ratio is about 928.8, so this adds some 29.68 dB: an SNR of -24 dB becomes an Es/N0 of
    // about 5.68 dB.
    return snr_db + 10.0 * portable_log10(REFERENCE_BANDWIDTH / SYMBOL_RATE);
}

double es_n0_ratio(double es_n0_db) noexcept {
    return portable_pow10(es_n0_db / 10.0);
}

void fsk_spectrum(const std::array<int, 63>& sent, double es_n0, rng_stream& rng,
                  jt65::spectrum& out) noexcept {
    const double amplitude = std::sqrt(es_n0);
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s) {
        const int tone = sent[s] & 63;
        for (int t = 0; t < SPECTRUM_TONES; ++t)
            out.power[s][t] = t == tone ? signal_bin_power(amplitude, rng) : noise_bin_power(rng);
    }
}

std::array<int, 63> strongest_tones(const jt65::spectrum& powers) noexcept {
    std::array<int, 63> tones{};
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s) {
        int best = 0;
        for (int t = 1; t < SPECTRUM_TONES; ++t)
            if (powers.power[s][t] > powers.power[s][best]) best = t;
        tones[s] = best;
    }
    return tones;
}

std::array<int, 63> fsk_hard_decisions(const std::array<int, 63>& sent, double es_n0,
                                       rng_stream& rng) noexcept {
    const double amplitude = std::sqrt(es_n0);
    std::array<int, 63> tones{};
    for (int s = 0; s < 63; ++s) {
        const int tone = sent[s] & 63;
        const double signal = signal_bin_power(amplitude, rng);
        if (largest_noise_power(rng) > signal) {
            // The step of 1 to 63 modulo 64 can never land on the sent tone: tone 60 with a draw
            // of 10 gives 71, hence tone 7.
            tones[s] = (tone + 1 + static_cast<int>(rng.below(63))) & 63;
        } else {
            tones[s] = tone;
        }
    }
    return tones;
}

}  // namespace jt65::sim
