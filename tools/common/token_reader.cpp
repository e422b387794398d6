// SPDX-License-Identifier: MIT
#include "common/token_reader.h"

#include <algorithm>

#include "common/tokens.h"

namespace {
// Reads tokens character by character, peeking before taking, so that the separator that ends a
// token stays in the input. In line mode next() therefore leaves the line break unread and keeps
// returning nullopt until next_line() has taken it.
constexpr int end_of_input = std::char_traits<char>::eof();
}

token_reader::token_reader(std::istream& in, bool line_mode, input_name name)
    : in_(in, std::move(name)), line_mode_(line_mode) {}

bool token_reader::at_end() {
    return in_.peek() == end_of_input;
}

void token_reader::append(std::string& token, char c, bool& digits_only) const {
    digits_only = digits_only && c >= '0' && c <= '9';
    if (token.size() < kept_length) {
        token += c;
        return;
    }
    // Leading zeros do not change a number: drop them to make room for its digits.
    if (digits_only) {
        // One character is kept even when all are zeros: after 64 zeros, a 7 drops 63 of them and
        // leaves "07".
        const auto zeros = std::min(token.find_first_not_of('0'), token.size() - 1);
        token.erase(0, zeros);
        if (token.size() < kept_length) token += c;
    }
}

std::optional<std::string> token_reader::next() {
    for (int c = in_.peek();; in_.take(), c = in_.peek()) {
        if (c == end_of_input || (line_mode_ && c == '\n')) return std::nullopt;
        if (!is_white_space(static_cast<char>(c)) && c != ',') break;
    }
    std::string token;
    bool digits_only = true;
    for (int c = in_.peek(); c != end_of_input; in_.take(), c = in_.peek()) {
        const char ch = static_cast<char>(c);
        if (is_white_space(ch) || ch == ',') break;
        append(token, ch, digits_only);
    }
    return token;
}

bool token_reader::next_line() {
    for (int c = in_.take(); c != end_of_input; c = in_.take()) {
        // A line break that ends the input starts no further line, so it gives false.
        if (c == '\n') return !at_end();
    }
    return false;
}
