// SPDX-License-Identifier: MIT
// Shard results read back from their JSON and added into the result of the whole run.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "jt65/sim/result.h"

namespace jt65::sim {

// A result that cannot be read, or results that do not belong together; what() says why.
class result_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads what json_report wrote. The rates and the theory are recomputed from the counts, the
// time of a point from its words per second; the version and the command are not read. A result
// from before a member existed reads as one without "impairments", on the SNR "axis", and with
// its "symbol_errors" and "bit_errors" unknown. Throws result_error on anything else.
simulation_result read_result_json(std::string_view text);

// Adds the N shards K/N of one simulation, each exactly once, into the result of the unsharded
// run; a single unsharded result comes back as it is. The time of a point is the sum of the
// shards' times. names[i] (a file name) labels shards[i] in the errors, which name the first
// difference: channel, axis, erasures, impairments, seed, trials, failures, points, decoders, or a
// shard missing or given twice.
simulation_result merge_shards(std::span<const simulation_result> shards,
                               std::span<const std::string> names);

}  // namespace jt65::sim
