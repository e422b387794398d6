// SPDX-License-Identifier: MIT
// The --erase list of decode: input indices declared unreliable.
#pragma once

#include <string_view>
#include <vector>

#include "common/options.h"

// Reads a comma-separated list of distinct indices 0..62, at most RS_PARITY of them, in the
// order given. Throws usage_error for an empty list, a bad token, a repeated index or one
// index too many.
std::vector<int> parse_erasures(const option_value& option);
