// SPDX-License-Identifier: MIT
// The noise power of a word, estimated from its own bins.
#pragma once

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

}  // namespace jt65::receiver
