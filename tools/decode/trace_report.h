// SPDX-License-Identifier: MIT
// decode --trace: the decoder's intermediate values as text sections and as a JSON object.
// Field elements read as powers of α (α a root of x^6 + x + 1, α^0 = 1, and 0 for zero) in the
// text, and as the integers the symbols use in JSON. Polynomials list x^0 first.
#pragma once

#include <string>

#include "chain/positions.h"
#include "common/json.h"
#include "jt65/rs/codec.h"
#include "jt65/rs/trace.h"

// The sections that come before the verdict, one per stage the decode reached.
std::string trace_text(const rs_trace& trace, const rs_codec& codec, input_form form);

// The "trace" object of the JSON output.
json_object trace_json(const rs_trace& trace, input_form form);
