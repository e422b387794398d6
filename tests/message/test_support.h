// SPDX-License-Identifier: MIT
// Helpers shared by the message tests.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "message/diagnostics.h"
#include "message/message.h"
#include "message/word.h"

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
    unpack_message(symbols.data(), text);
    return std::string(text, std::find(text, text + sizeof text, '\0'));
}

inline std::string pad(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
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

// The nine built-in test messages, their symbols and the text they unpack to.
struct BuiltInMessage {
    const char* text;
    Symbols symbols;
    std::string unpacked;
};

inline const BuiltInMessage BUILT_IN_MESSAGES[] = {
    {"Q5ZKV QX2VM JO40      ",
     {62, 4, 16, 50, 62, 53, 60, 31, 15, 51, 49, 16},
     "Q5ZKV  QX2VM  JO40"},
    {"CQ 0Q8ZXW PM95        ", {62, 32, 32, 49, 36, 5, 3, 7, 22, 0, 58, 13}, "CQ  0Q8ZXW PM95"},
    {"0Q8ZXW QX2VM JO40     ",
     {1, 16, 49, 53, 34, 53, 60, 31, 15, 51, 49, 16},
     "0Q8ZXW QX2VM  JO40"},
    {"QX2VM 0Q8ZXW -08      ", {45, 31, 7, 51, 60, 5, 3, 7, 22, 7, 58, 25}, "QX2VM  0Q8ZXW -08"},
    {"0Q8ZXW QX2VM RO       ", {1, 16, 49, 53, 34, 53, 60, 31, 15, 55, 59, 14}, "0Q8ZXW QX2VM  RO"},
    {"RRR                   ", {41, 2, 32, 24, 7, 26, 55, 61, 62, 15, 56, 28}, pad("RRR", 22)},
    {"73                    ", {10, 33, 31, 56, 39, 26, 55, 61, 62, 15, 56, 28}, pad("73", 22)},
    {"QRZ 0Q8ZXW PM95       ", {62, 32, 32, 49, 40, 5, 3, 7, 22, 0, 58, 13}, "QRZ  0Q8ZXW PM95"},
    {"CQ 0Q8ZXW/4 BP30     ", {62, 32, 32, 49, 36, 5, 3, 7, 22, 7, 21, 14}, "CQ  0Q8ZXW BP30"},
};

// Keeps the unpacker's console line out of the test output while it lives.
class SilentDiagnostics {
  public:
    SilentDiagnostics() : saved_(message_diagnostic_stream()) {
        message_set_diagnostic_stream(nullptr);
    }
    ~SilentDiagnostics() { message_set_diagnostic_stream(saved_); }
    SilentDiagnostics(const SilentDiagnostics&) = delete;
    SilentDiagnostics& operator=(const SilentDiagnostics&) = delete;

  private:
    std::FILE* saved_;
};

}  // namespace message_test
