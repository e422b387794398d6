// SPDX-License-Identifier: MIT
// Quantiles and random words the channel tests share.
#pragma once

#include <array>

#include "jt65/sim/rng.h"

namespace sim_tests {

inline constexpr double Z999 = 3.2905;  // two-sided 99.9 %
// 0.999 quantile of the chi-square distribution with 63 degrees of freedom.
inline constexpr double CHI2_999_DF63 = 103.44;

inline std::array<int, 63> random_word(jt65::sim::rng_stream& rng) {
    std::array<int, 63> word;
    for (int& s : word)
        s = static_cast<int>(rng.below(64));
    return word;
}

}  // namespace sim_tests
