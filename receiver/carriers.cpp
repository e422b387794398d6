// SPDX-License-Identifier: MIT
#include "carriers.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace jt65::receiver {
namespace {

// Flattens every bin whose median over the symbols stands well above the noise, so that a steady
// tone no longer outweighs hopping ones. nth_element reorders its input, hence the copy of each
// column.
double median_over_symbols(const spectrum& powers, int tone) noexcept {
    std::array<double, SPECTRUM_SYMBOLS> column;
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s)
        column[s] = powers.power[s][tone];
    const auto middle = column.begin() + SPECTRUM_SYMBOLS / 2;
    std::nth_element(column.begin(), middle, column.end());
    return *middle;
}

}  // namespace

int suppress_carriers(spectrum& powers, const noise_estimate& noise) noexcept {
    // Noise power is exponentially distributed, its median ln 2 times its mean, so the cut falls
    // near 3 * 0.69 = 2.08 times noise.mean.
    const double typical = noise.mean * std::numbers::ln2;
    int carriers = 0;
    for (int t = 0; t < SPECTRUM_TONES; ++t) {
        if (!(median_over_symbols(powers, t) > CARRIER_MEDIAN * typical)) continue;
        for (auto& row : powers.power)
            row[t] = noise.median;
        ++carriers;
    }
    return carriers;
}

}  // namespace jt65::receiver
