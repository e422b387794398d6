// SPDX-License-Identifier: MIT
// The 63 received symbols of decode.
#pragma once

#include <array>
#include <span>
#include <string_view>

// Reads the symbols from operands or, when there are none, from standard input. Throws
// usage_error for a token that is not a number 0..63 and for a count other than 63.
std::array<int, 63> read_symbols(std::span<const std::string_view> operands);
