// SPDX-License-Identifier: MIT
// The --decoder option of simulate: which decoders run on the same received words.
#pragma once

#include <vector>

#include "jt65/sim/decoder.h"
#include "options.h"

// Reads a comma-separated list of decoder names (hard, erasures:F, sweep, soft:T), in the order
// given; a name twice or an unknown name is a usage error naming it.
std::vector<jt65::sim::decoder> parse_decoder_list(const option_value& option);
