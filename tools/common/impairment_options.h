// SPDX-License-Identifier: MIT
// The impairments simulate and encode --spectrum share: --fading, --offset, --carrier and
// --noise-spread.
#pragma once

#include <array>
#include <string_view>

#include "common/options.h"
#include "jt65/sim/impairments.h"

inline constexpr std::array<option_spec, 4> impairment_options{{
    {"--fading", true},
    {"--offset", true},
    {"--carrier", true},
    {"--noise-spread", true},
}};

// Reads the impairments given. One that does not apply to the channel (fading and an offset
// need --snr, the others --snr or --noise) or a value out of its range is a usage_error naming
// the command, the option and the argument of its value.
jt65::sim::channel_impairments impairments_of(const parsed_args& args, std::string_view command,
                                              jt65::sim::channel_kind channel);
