// SPDX-License-Identifier: MIT
// Number tokens of symbol and index lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Blanks, tabs, line breaks, vertical tabs and form feeds; locale-independent.
bool is_white_space(char c);

// Splits text at runs of commas: "1,,2" is two tokens, "" and "," none, "1 2" one.
std::vector<std::string> split_at_commas(std::string_view text);

// The value of a token made only of decimal digits (leading zeros allowed), or nullopt when it
// has anything else, a sign included. Values beyond max_value come back as max_value + 1.
std::optional<int> decimal_value(std::string_view token, int max_value);

// Reads one token of a list as a value 0..max_value; otherwise throws usage_error naming what
// (for instance "decode: symbol 5"), the token, and what is allowed.
int parse_list_entry(std::string_view token, int max_value, const std::string& what);
