// SPDX-License-Identifier: MIT
// The --decoder option of simulate: which decoders run on the same received words.
#pragma once

#include <string>
#include <vector>

#include "common/options.h"
#include "jt65/sim/decoder.h"
#include "jt65/sim/result.h"

// What a decoder name may be, for error messages.
std::string decoder_choices();

// Reads a comma-separated list of decoder names (hard, erasures:F, sweep, soft:T[:S], quick:T[:S]),
// in the order given; a name twice, an unknown name or one that needs tone powers on a channel
// without them (all but hard need --snr or --noise) is a usage error naming it.
std::vector<jt65::sim::decoder> parse_decoder_list(const option_value& option,
                                                   jt65::sim::channel_kind channel);
