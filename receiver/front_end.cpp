// SPDX-License-Identifier: MIT
#include "jt65/receiver/front_end.h"

#include <algorithm>
#include <cmath>

#include "carriers.h"
#include "noise_level.h"
#include "offset.h"
#include "signal_presence.h"
#include "usable_power.h"

namespace jt65::receiver {
namespace {

// Clears what is no measurement and scales by a power of two, which loses no bit; returns the
// strongest power before scaling (0 when there is none).
double rescale(const spectrum& received, spectrum& out) noexcept {
    double strongest = 0.0;
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s) {
        for (int t = 0; t < SPECTRUM_TONES; ++t) {
            out.power[s][t] = usable(received.power[s][t]);
            strongest = std::max(strongest, out.power[s][t]);
        }
    }
    if (strongest == 0.0) return 0.0;
    const int exponent = std::ilogb(strongest);
    for (auto& row : out.power)
        for (double& power : row)
            power = std::ldexp(power, -exponent);
    return strongest;
}

}  // namespace

void prepare_spectrum(const spectrum& received, prepared_spectrum& out) noexcept {
    out.report = {};
    if (rescale(received, out.power) == 0.0) return;
    const noise_estimate noise = estimate_noise(out.power);
    out.report.carriers = suppress_carriers(out.power, noise);
    out.report.signal = tones_stand_out(out.power);
    out.report.pair_gain = pair_gain(out.power, noise.mean);
    out.report.half_bin = out.report.signal && out.report.pair_gain >= HALF_BIN_GAIN;
}

}  // namespace jt65::receiver
