// SPDX-License-Identifier: MIT
// An upper bound on codeword_metric without its sort, for weighing candidates cheaply.
#pragma once

#include "jt65/receiver/metric.h"

namespace jt65::receiver {

// The bound from the sums it is made of: all the code word's shares, and those of its first
// FREE_SYMBOLS positions at their strongest tone, each summed in position order.
inline double bound_of_sums(double noise_spread, double total, double strongest) noexcept {
    return on_white_noise_scale(noise_spread, (total - strongest) / (WORD_SYMBOLS - FREE_SYMBOLS));
}

// The twelve best fitting symbols hold at least the power of any twelve, such as the first
// twelve where the code word takes the strongest tone (an information set's, mostly). share(k)
// is the code word's share at position k, strongest(k) whether that is the strongest tone there.
template <typename Share, typename Strongest>
double metric_bound(double noise_spread, Share&& share, Strongest&& strongest) noexcept {
    double total = 0.0;
    double best = 0.0;
    int taken = 0;
    for (int k = 0; k < WORD_SYMBOLS; ++k) {
        const double s = share(k);
        total += s;
        if (taken < FREE_SYMBOLS && strongest(k)) {
            best += s;
            ++taken;
        }
    }
    return bound_of_sums(noise_spread, total, best);
}

}  // namespace jt65::receiver
