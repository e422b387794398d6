// SPDX-License-Identifier: MIT
// Usage texts, printed on standard output by --help.
#pragma once

#include <string_view>

std::string_view general_help();
std::string_view encode_help();
std::string_view decode_help();
std::string_view simulate_help();
std::string_view merge_help();
