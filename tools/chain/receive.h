// SPDX-License-Identifier: MIT
// A received word carried back through the receive chain to the decoder and the unpacker.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "chain/positions.h"
#include "jt65/rs/codec.h"
#include "jt65/rs/trace.h"

struct reception {
    int result = -1;               // the decoder's result: symbols located, 0, or -1
    std::vector<int> corrected;    // located positions as input indices, ascending
    std::array<int, 12> packed{};  // the message symbols the decoder hands back
    std::string unpacked;          // what unpacking them writes
};

// Decodes 63 symbols (0..63) given in form, with erasures named by input index (distinct, at
// most RS_PARITY of them). The decoder's result decides success; nothing here throws for an
// undecodable word. With a trace, the decoder's general algorithm records its steps there.
reception receive(const std::array<int, 63>& input, input_form form, std::span<const int> erasures,
                  rs_trace* trace = nullptr);

// The codec the decoder runs with (its tables name the field in a trace).
const rs_codec& decoder_codec();
