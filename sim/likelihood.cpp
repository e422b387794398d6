// SPDX-License-Identifier: MIT
#include "jt65/sim/likelihood.h"

#include <cmath>
#include <numbers>

#include "jt65/sim/fsk.h"

namespace jt65::sim {

namespace {

// ln I0(x) without overflow: the power series below 40, the asymptotic series above, whose
// first omitted term is below 2e-10 there.
double log_bessel_i0(double x) noexcept {
    if (x < 40.0) {
        const double q = x * x / 4;
        double term = 1.0;
        double sum = 1.0;
        for (int k = 1; k < 200 && term > 1e-17 * sum; ++k) {
            term *= q / (static_cast<double>(k) * k);
            sum += term;
        }
        return std::log(sum);
    }
    // Terms ((2k - 1)!!)^2 / (k! (8x)^k).
    const double t = 1.0 / (8 * x);
    const double series =
        1 + t * (1 + t * (9.0 / 2 + t * (75.0 / 2 + t * (3675.0 / 8 + t * 59535.0 / 8))));
    return x - 0.5 * std::log(2 * std::numbers::pi * x) + std::log(series);
}

}  // namespace

std::optional<double> log_likelihood(const channel_point& point, const jt65::spectrum& powers,
                                     const std::array<int, 63>& on_air) noexcept {
    if (point.kind != channel_kind::snr) return std::nullopt;
    const channel_impairments& i = point.impairments;
    if (i.offset || i.carrier || i.noise_spread) return std::nullopt;
    // Bins of unit mean noise power; the signal adds Es/N0 to its own bin's mean power.
    const double es_n0 = es_n0_ratio(es_n0_db_of_snr(point.x));
    double sum = 0.0;
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s) {
        const double p = powers.power[s][on_air[s] & 63];
        if (i.fading) {
            // Signal bin exponential of mean 1 + Es/N0 against a noise bin of mean 1.
            sum += p * es_n0 / (1 + es_n0);
        } else {
            // Rician against exponential: I0(2 a sqrt(p)) e^(-a^2), a^2 = Es/N0.
            sum += log_bessel_i0(2 * std::sqrt(es_n0 * p));
        }
    }
    return sum;
}

bool beats_sent_word(const channel_point& point, const jt65::spectrum& powers,
                     const std::array<int, 63>& sent, double sent_likelihood,
                     const std::optional<std::array<int, 63>>& candidate) noexcept {
    if (!candidate) return false;
    bool same = true;
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s)
        same = same && (sent[s] & 63) == ((*candidate)[s] & 63);
    return !same && log_likelihood(point, powers, *candidate) >= sent_likelihood;
}

}  // namespace jt65::sim
