// SPDX-License-Identifier: MIT
// The noise power of a word, estimated from its own bins.
#pragma once

#include <array>
#include <span>

#include "jt65/receiver/tone_powers.h"

namespace jt65::receiver {

struct noise_estimate {
    double median = 0.0;  // the median bin power: what a typical noise bin holds
    double mean = 0.0;    // the mean noise power per bin
};

// A word's bins are nearly all noise, and the few signal bins barely move the median: the median
// over ln 2 (the median of a unit exponential) is the mean noise power of white noise. Where most
// bins are empty the median is 0 and the mean of all bins stands in. Reorders powers.
noise_estimate estimate_noise(std::span<double> powers) noexcept;
noise_estimate estimate_noise(const spectrum& powers) noexcept;

// The median of 64 powers as estimate_noise finds it (the 33rd smallest), sooner when guess lies
// near it: the powers are split at the guess, and only the side holding the median is searched.
double median_of_64(const std::array<double, 64>& powers, double guess) noexcept;

}  // namespace jt65::receiver
