// SPDX-License-Identifier: MIT
#include "jt65/driver/console_input.h"

#include <cctype>

namespace {

constexpr int MAX_ERRORS = 63;

bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

int skip_space(std::FILE* in) {
    int c = std::getc(in);
    while (c != EOF && std::isspace(c))
        c = std::getc(in);
    return c;
}

bool is_sign(int c) {
    return c == '+' || c == '-';
}

}  // namespace

int read_digit(std::FILE* in, int fallback) {
    const int c = skip_space(in);
    if (is_digit(c)) return c - '0';
    if (c != '+' && c != '-' && c != EOF) std::ungetc(c, in);
    return fallback;
}

std::string read_word(std::FILE* in) {
    std::string word;
    bool number = true;  // a sign and digits so far
    int c = skip_space(in);
    for (; c != EOF && !std::isspace(c); c = std::getc(in)) {
        number = number && (is_digit(c) || (word.empty() && is_sign(c)));
        if (word.size() < WORD_KEPT) {
            word += static_cast<char>(c);
            continue;
        }
        // Past the kept length only a number whose zeros lead it can still change its value:
        // drop one such zero to make room for the digit.
        const std::size_t first_digit = is_sign(word[0]) ? 1 : 0;
        if (number && word[first_digit] == '0') {
            word.erase(first_digit, 1);
            word += static_cast<char>(c);
        }
    }
    if (c != EOF) std::ungetc(c, in);
    return word;
}

int error_count_of(std::string_view word) {
    size_t i = 0;
    const bool negative = i < word.size() && word[i] == '-';
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) ++i;
    if (i == word.size() || !is_digit(word[i])) return 0;
    // Stop accumulating once past the range: any longer number is out of range anyway.
    int value = 0;
    for (; i < word.size() && is_digit(word[i]) && value <= MAX_ERRORS; ++i) {
        value = value * 10 + (word[i] - '0');
    }
    if (negative || value > MAX_ERRORS) return 0;
    return value;
}

void read_integer(std::FILE* in) {
    int c = skip_space(in);
    if (c == '+' || c == '-') c = std::getc(in);
    while (is_digit(c))
        c = std::getc(in);
    if (c != EOF) std::ungetc(c, in);
}
