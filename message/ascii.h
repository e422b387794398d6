// SPDX-License-Identifier: MIT
// Character tests for the message coders. <cctype> is avoided on purpose: its functions are
// undefined for negative char values, and any byte may arrive in a message.
#pragma once

namespace message_detail {

constexpr bool is_digit(char c) noexcept {
    return c >= '0' && c <= '9';
}
constexpr bool is_upper(char c) noexcept {
    return c >= 'A' && c <= 'Z';
}
constexpr bool is_lower(char c) noexcept {
    return c >= 'a' && c <= 'z';
}
constexpr char to_upper(char c) noexcept {
    return is_lower(c) ? static_cast<char>(c - 32) : c;
}

// The format treats characters as signed bytes, whatever the platform's char is.
constexpr int signed_code(char c) noexcept {
    return static_cast<signed char>(c);
}

// Length of a NUL-terminated text, looking at no more than max characters.
constexpr int bounded_length(const char* text, int max) noexcept {
    int n = 0;
    while (n < max && text[n] != '\0')
        ++n;
    return n;
}

}  // namespace message_detail
