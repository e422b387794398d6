// SPDX-License-Identifier: MIT
// Helpers shared by the message tests.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "jt65/message/message.h"
#include "jt65/message/word.h"
#include "support/builtin_messages.h"

namespace message_test {

using Symbols = std::array<int, 12>;

// Uniform enough for test inputs, and the same on every standard library: raw generator
// output only.
inline unsigned pick(std::mt19937& gen, unsigned n) {
    return static_cast<unsigned>(gen() % n);
}

inline char pick_char(std::mt19937& gen, const char* alphabet) {
    return alphabet[pick(gen, static_cast<unsigned>(std::strlen(alphabet)))];
}

struct Fields {
    int nc1;
    int nc2;
    int ng;
};

inline Fields join(const Symbols& symbols) {
    Fields f{};
    join_message_word(symbols.data(), &f.nc1, &f.nc2, &f.ng);
    return f;
}

inline Symbols cut(int nc1, int nc2, int ng) {
    Symbols s{};
    cut_message_word(nc1, nc2, ng, s.data());
    return s;
}

inline Symbols pack(const std::string& text) {
    char msg[23] = {};
    std::strncpy(msg, text.c_str(), 22);
    Symbols s{};
    pack_message(msg, s.data());
    return s;
}

inline std::string unpack(const Symbols& symbols) {
    char text[23];
    std::memset(text, '#', sizeof text);
    unpack_message(symbols.data(), text, nullptr);  // its console line is tested on its own
    return std::string(text, std::find(text, text + sizeof text, '\0'));
}

inline std::string pad(const std::string& s, std::size_t width) {
    std::string out = s;
    if (out.size() < width) out.resize(width, ' ');
    return out;
}

inline bool is_free_text(const Symbols& symbols) {
    return join(symbols).ng >= FREE_TEXT_MARK;
}

// What a free-text message comes back as: its first 13 characters (a missing one reads as a
// blank), upper case, then nine blanks.
inline std::string free_text_of(const std::string& text) {
    std::string out = pad(text.substr(0, 13), 13);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return pad(out, 22);
}

}  // namespace message_test
