// SPDX-License-Identifier: MIT
// The receiver's decoders behind the simulation's decoder seam, chosen by name.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "jt65/sim/channel_kind.h"
#include "jt65/sim/decoder.h"

namespace jt65::sim {

// "hard" is hard_decoder(); "erasures:F", "sweep", "soft:T[:S]" and "quick:T[:S]" read the measured
// tone powers (see jt65/receiver/decoder.h), and soft draws its information sets from the trial's
// decoder stream. Any other name gives nullopt.
std::optional<decoder> decoder_named(std::string_view name);

// Decoders by name, to run on the same words, or why a name cannot be one of them.
struct decoder_list {
    enum class fault {
        none,
        unknown,      // no decoder has this name
        twice,        // the list names it already
        needs_powers  // it reads tone powers, which this channel does not measure
    };
    std::vector<decoder> decoders;
    fault error = fault::none;
    std::string_view name;  // the name at fault, a view into the names given
};
decoder_list decoders_named(std::span<const std::string_view> names, channel_kind channel);

}  // namespace jt65::sim
