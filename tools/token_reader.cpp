// SPDX-License-Identifier: MIT
#include "token_reader.h"

#include <algorithm>

#include "tokens.h"

token_reader::token_reader(std::istream& in, bool line_mode) : in_(in), line_mode_(line_mode) {}

// A read error ends the input like its end does: the count of symbols then tells what is missing.
int token_reader::peek() {
    return in_.rdbuf()->sgetc();
}

bool token_reader::at_end() {
    return peek() == std::char_traits<char>::eof();
}

void token_reader::append(std::string& token, char c, bool& digits_only) const {
    digits_only = digits_only && c >= '0' && c <= '9';
    if (token.size() < kept_length) {
        token += c;
        return;
    }
    // Leading zeros do not change a number: drop them to make room for its digits.
    if (digits_only) {
        const auto zeros = std::min(token.find_first_not_of('0'), token.size() - 1);
        token.erase(0, zeros);
        if (token.size() < kept_length) token += c;
    }
}

std::optional<std::string> token_reader::next() {
    auto* buffer = in_.rdbuf();
    for (int c = peek();; c = buffer->snextc()) {
        if (c == std::char_traits<char>::eof() || (line_mode_ && c == '\n')) return std::nullopt;
        if (!is_white_space(static_cast<char>(c)) && c != ',') break;
    }
    std::string token;
    bool digits_only = true;
    for (int c = peek(); c != std::char_traits<char>::eof(); c = buffer->snextc()) {
        const char ch = static_cast<char>(c);
        if (is_white_space(ch) || ch == ',') break;
        append(token, ch, digits_only);
    }
    return token;
}

bool token_reader::next_line() {
    auto* buffer = in_.rdbuf();
    for (int c = peek(); c != std::char_traits<char>::eof(); c = buffer->snextc()) {
        if (c == '\n') {
            buffer->sbumpc();
            return !at_end();
        }
    }
    return false;
}
