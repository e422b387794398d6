// SPDX-License-Identifier: MIT
// The --decoder option of simulate: which decoders run on the same received words.
#pragma once

#include <vector>

#include "jt65/sim/decoder.h"
#include "jt65/sim/result.h"
#include "options.h"

// Reads a comma-separated list of decoder names (hard, erasures:F, sweep, soft:T), in the order
// given; a name twice or an unknown name is a usage error naming it.
std::vector<jt65::sim::decoder> parse_decoder_list(const option_value& option);

// Lists the points decoder by decoder, in the order the decoders first appear, each series in
// point order (the engine counts them point by point).
void list_by_decoder(jt65::sim::simulation_result& result);
