// SPDX-License-Identifier: MIT
// The receiver's decoders behind the simulation's decoder seam, chosen by name.
#pragma once

#include <optional>
#include <string_view>

#include "jt65/sim/decoder.h"

namespace jt65::sim {

// "hard" is hard_decoder(); "erasures:F", "sweep", "soft:T[:S]" and "quick:T[:S]" read the measured
// tone powers (see jt65/receiver/decoder.h), and soft draws its information sets from the trial's
// decoder stream. Any other name gives nullopt.
std::optional<decoder> decoder_named(std::string_view name);

}  // namespace jt65::sim
