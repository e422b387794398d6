// SPDX-License-Identifier: MIT
#include "noise_level.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <numeric>

namespace jt65::receiver {

noise_estimate estimate_noise(std::span<double> powers) noexcept {
    if (powers.empty()) return {};
    const double mean =
        std::accumulate(powers.begin(), powers.end(), 0.0) / static_cast<double>(powers.size());
    const auto middle = powers.begin() + static_cast<std::ptrdiff_t>(powers.size() / 2);
    std::nth_element(powers.begin(), middle, powers.end());
    if (*middle > 0.0) return {*middle, *middle / std::numbers::ln2};
    return {*middle, mean};
}

noise_estimate estimate_noise(const spectrum& powers) noexcept {
    std::array<double, SPECTRUM_SYMBOLS * SPECTRUM_TONES> all;
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s)
        std::copy(powers.power[s].begin(), powers.power[s].end(), all.begin() + s * SPECTRUM_TONES);
    return estimate_noise(all);
}

}  // namespace jt65::receiver
