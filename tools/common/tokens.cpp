// SPDX-License-Identifier: MIT
#include "common/tokens.h"

#include <algorithm>

#include "common/usage_error.h"

// Splits lists at commas and turns tokens into numbers. parse_list_entry relies on decimal_value
// to tell its two errors apart: nullopt means not a number, max_value + 1 means too large.
bool is_white_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string> split_at_commas(std::string_view text) {
    std::vector<std::string> tokens;
    std::string current;
    for (const char c : text) {
        if (c == ',') {
            if (!current.empty()) tokens.push_back(std::move(current));
            // A moved-from string has unspecified contents, so it is emptied before the next
            // token.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) tokens.push_back(std::move(current));
    return tokens;
}

std::optional<int> decimal_value(std::string_view token, int max_value) {
    if (token.empty()) return std::nullopt;
    // With max_value 63, "640" goes 6, 64, then 640 cut to 64. The step before the cut needs
    // (max_value + 1) * 10 + 9 to fit an int.
    int value = 0;
    for (const char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        // Saturate so that a long run of digits cannot overflow.
        value = std::min(value * 10 + (c - '0'), max_value + 1);
    }
    return value;
}

int parse_list_entry(std::string_view token, int max_value, const std::string& what) {
    const std::string range = "0.." + std::to_string(max_value);
    const auto value = decimal_value(token, max_value);
    if (!value) {
        throw usage_error(what + " " + quote_token(token) + " is not a decimal number " + range);
    }
    // The value may have been cut to max_value + 1, so the message quotes the token instead.
    if (*value > max_value) {
        throw usage_error(what + " " + quote_token(token) + " is out of range " + range);
    }
    return *value;
}
