// SPDX-License-Identifier: MIT
#include "decode/symbol_input.h"

#include <string>

#include "common/tokens.h"
#include "common/usage_error.h"

// Reads tokens until next() returns nullopt and accepts exactly 63 of them, each 0..63. Symbols
// are counted from 0, so a 64th token is reported as symbol 63.
std::array<int, 63> read_symbols(token_reader& tokens, std::string_view source) {
    std::array<int, 63> symbols{};
    std::size_t count = 0;
    for (auto token = tokens.next(); token; token = tokens.next(), ++count) {
        const std::string what = "decode: symbol " + std::to_string(count);
        // Tested before the store, which would otherwise run past the array; the extra token is
        // refused whatever its value.
        if (count == symbols.size()) {
            throw usage_error(what + " " + quote_token(*token) +
                              " is one too many: 63 symbols needed " + std::string(source));
        }
        symbols[count] = parse_list_entry(*token, 63, what);
    }
    if (count < symbols.size()) {
        throw usage_error("decode: " + std::to_string(count) + " symbols given " +
                          std::string(source) + ", 63 needed");
    }
    return symbols;
}
