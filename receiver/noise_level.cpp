// SPDX-License-Identifier: MIT
#include "noise_level.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <numeric>

namespace jt65::receiver {

// Estimates noise power from the median bin, falling back on the mean of the bins when the median
// is not positive. The span overload partially reorders its argument in place, while the spectrum
// overload hands it a copy. median_of_64 finds the same rank for 64 powers by splitting them at a
// guess first.
noise_estimate estimate_noise(std::span<double> powers) noexcept {
    if (powers.empty()) return {};
    const double mean =
        std::accumulate(powers.begin(), powers.end(), 0.0) / static_cast<double>(powers.size());
    const auto middle = powers.begin() + static_cast<std::ptrdiff_t>(powers.size() / 2);
    std::nth_element(powers.begin(), middle, powers.end());
    if (*middle > 0.0) return {*middle, *middle / std::numbers::ln2};
    return {*middle, mean};
}

double median_of_64(const std::array<double, 64>& powers, double guess) noexcept {
    constexpr std::size_t MIDDLE = 32;
    std::array<double, 64> below;
    std::array<double, 64> above;
    std::size_t low = 0;
    std::size_t high = 0;
    for (const double p : powers) {
        // Each power is written to both sides but only one index advances, so the next power
        // overwrites the stray copy and the split needs no branch on the data.
        below[low] = p;
        above[high] = p;
        const bool is_below = p < guess;
        low += is_below;
        high += !is_below;
    }
    const bool in_below = low > MIDDLE;
    double* first = in_below ? below.data() : above.data();
    const std::size_t size = in_below ? low : high;
    // With 20 powers below the guess, the 33rd smallest is at index 12 of the upper side; with
    // exactly 32 below, it is at index 0 there.
    const std::size_t rank = in_below ? MIDDLE : MIDDLE - low;
    std::nth_element(first, first + rank, first + size);
    return first[rank];
}

noise_estimate estimate_noise(const spectrum& powers) noexcept {
    std::array<double, SPECTRUM_SYMBOLS * SPECTRUM_TONES> all;
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s)
        std::copy(powers.power[s].begin(), powers.power[s].end(), all.begin() + s * SPECTRUM_TONES);
    return estimate_noise(all);
}

}  // namespace jt65::receiver
