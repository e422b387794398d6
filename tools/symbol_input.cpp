// SPDX-License-Identifier: MIT
#include "symbol_input.h"

#include <cstdio>
#include <string>
#include <vector>

#include "tokens.h"
#include "usage_error.h"

namespace {

// Gathers the tokens of a received word, from the operands or, when there are none, from standard
// input, and turns them into 63 numbers. The two helpers only collect text, while read_symbols
// judges the tokens and their count. Both sources therefore pass the same checks and differ only
// in the wording of the count errors.
std::string read_standard_input() {
    std::string text;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0)
        text.append(chunk, got);
    // fread returns 0 at the end of input and on a failure alike; ferror tells a broken read from
    // a complete one.
    if (std::ferror(stdin)) throw usage_error("decode: cannot read standard input");
    return text;
}

std::vector<std::string> symbol_tokens(std::span<const std::string_view> operands) {
    if (operands.empty()) return split_tokens(read_standard_input());
    std::vector<std::string> tokens;
    for (const std::string_view operand : operands) {
        for (std::string& token : split_tokens(operand))
            tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace

std::array<int, 63> read_symbols(std::span<const std::string_view> operands) {
    const std::vector<std::string> tokens = symbol_tokens(operands);
    const std::string source = operands.empty() ? "on standard input" : "as arguments";

    std::array<int, 63> symbols{};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string what = "decode: symbol " + std::to_string(i);
        // Tested before the store, because the 64th token has index 63, one past the array.
        if (i == symbols.size()) {
            throw usage_error(what + " " + quote_token(tokens[i]) +
                              " is one too many: " + std::to_string(tokens.size()) +
                              " symbols given " + source + ", 63 needed");
        }
        symbols[i] = parse_list_entry(tokens[i], 63, what);
    }
    if (tokens.size() < symbols.size()) {
        throw usage_error("decode: " + std::to_string(tokens.size()) + " symbols given " + source +
                          ", 63 needed");
    }
    return symbols;
}
