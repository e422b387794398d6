// SPDX-License-Identifier: MIT
// Whether results can be added together: the first setting in which two of them differ.
#pragma once

#include <string>

#include "jt65/sim/result.h"

namespace jt65::sim {

// Shards of one run agree in every setting; runs pooled into one sample in all but their
// seed, their trials, their failure count and their shard.
enum class agreement { one_run, one_simulation };

// The first setting in which b differs from a, as "seed 1 in A but 2 in B", or "".
std::string difference(const simulation_result& a, const std::string& a_name,
                       const simulation_result& b, const std::string& b_name, agreement level);

}  // namespace jt65::sim
