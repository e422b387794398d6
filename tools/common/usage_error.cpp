// SPDX-License-Identifier: MIT
#include "common/usage_error.h"

#include "jt65/diagnostics/printable.h"

std::string quote_token(std::string_view token) {
    // Long enough to recognise the token, short enough to keep the error on one readable line.
    constexpr std::size_t shown = 40;
    std::string quoted = "'";
    for (std::size_t i = 0; i < token.size() && i < shown; ++i) {
        const auto byte = static_cast<unsigned char>(token[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            quoted += static_cast<char>(byte);
        } else {
            quoted += jt65::hex_escape(byte);
        }
    }
    if (token.size() > shown) quoted += "...";
    quoted += "'";
    return quoted;
}
