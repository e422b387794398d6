// SPDX-License-Identifier: MIT
// The 63 received symbols of decode.
#pragma once

#include <array>
#include <string_view>

#include "common/token_reader.h"

// Reads the symbols of one word from tokens (source says where they come from: "as arguments",
// "on standard input", "on line 4"). Throws usage_error at the first token that is not a number
// 0..63, at a 64th token, and when fewer than 63 come.
std::array<int, 63> read_symbols(token_reader& tokens, std::string_view source);
