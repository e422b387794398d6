// SPDX-License-Identifier: MIT
#include "jt65/diagnostics/printable.h"

#include <cstdio>

namespace jt65 {

std::string hex_escape(unsigned char byte) {
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(byte));
    return escaped;
}

std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += hex_escape(byte);
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string quote_token(std::string_view token) {
    // Long enough to recognise the token, short enough to keep the error on one readable line.
    constexpr std::size_t shown = 40;
    std::string quoted = "'";
    for (std::size_t i = 0; i < token.size() && i < shown; ++i) {
        const auto byte = static_cast<unsigned char>(token[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            quoted += static_cast<char>(byte);
        } else {
            quoted += hex_escape(byte);
        }
    }
    if (token.size() > shown) quoted += "...";
    quoted += "'";
    return quoted;
}

}  // namespace jt65
