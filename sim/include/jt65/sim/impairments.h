// SPDX-License-Identifier: MIT
// What a real 64-FSK signal meets besides white noise: fading, a frequency offset, a steady
// carrier and noise whose power changes from symbol to symbol. Each is absent unless set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "jt65/sim/channel_kind.h"

namespace jt65::sim {

enum class fading_kind {
    rayleigh,  // the signal times a complex Gaussian of unit mean power, new every symbol
};

std::string_view fading_name(fading_kind kind) noexcept;
std::optional<fading_kind> fading_from_name(std::string_view name) noexcept;

struct channel_impairments {
    std::optional<fading_kind> fading;
    std::optional<double> offset;        // bins: the tone sits between bins
    std::optional<double> carrier;       // dB over the mean noise power of a bin
    std::optional<double> noise_spread;  // dB: each symbol's noise power within +-this

    bool any() const noexcept { return fading || offset || carrier || noise_spread; }
    bool operator==(const channel_impairments&) const = default;
};

// The values an impairment takes (NaN is in none).
struct value_range {
    double low;
    double high;
    std::string_view unit;

    constexpr bool contains(double x) const noexcept { return x >= low && x <= high; }
};

// "a number of bins 0..0.5", as errors name a range.
std::string range_text(const value_range& range);

// Half a bin is as far as a tone can be from its own bin before it is nearer the next one.
inline constexpr value_range OFFSET_RANGE{0, 0.5, "bins"};
// Far beyond any useful value either way, as the SNR points.
inline constexpr value_range CARRIER_RANGE{-1000, 1000, "dB"};
inline constexpr value_range NOISE_SPREAD_RANGE{0, 1000, "dB"};

// Fading and an offset act on the signal, so only the snr channel takes them; a carrier and a
// noise spread also act on the noise channel. The symbol channels have no tones to impair.
constexpr bool impairment_applies(channel_kind kind, bool acts_on_signal) noexcept {
    return kind == channel_kind::snr || (kind == channel_kind::noise && !acts_on_signal);
}
bool impairments_apply(channel_kind kind, const channel_impairments& impairments) noexcept;

// "fading rayleigh, offset 0.25 bins, carrier 3 dB, noise spread 2 dB": the ones in use, in
// this order; empty when there are none.
std::string describe_impairments(const channel_impairments& impairments);

}  // namespace jt65::sim
