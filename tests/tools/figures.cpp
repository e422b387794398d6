// SPDX-License-Identifier: MIT
#include "figures.h"

#include "support/reference_chain.h"

// Computes expected figures and formats lists of them. The message word is handled as a string of
// 72 binary digits, which cut_fields splits into twelve symbols and join_fields turns back into
// three fields. The code word and transmitted word come from the reference model.
std::string json_array(const std::vector<int>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(values[i]);
    }
    return text + "]";
}

std::string blank_separated(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += " ";
        text += std::to_string(values[i]);
    }
    return text;
}

namespace {

// The message word as 72 bits, most significant first: nc1 in 28 bits, nc2 in 28, ng in 16.
constexpr int field_widths[3] = {28, 28, 16};

std::string word_bits(int nc1, int nc2, int ng) {
    const int fields[3] = {nc1, nc2, ng};
    std::string bits;
    for (int f = 0; f < 3; ++f) {
        for (int b = field_widths[f] - 1; b >= 0; --b)
            bits += (fields[f] >> b) & 1 ? '1' : '0';
    }
    return bits;
}

int bits_value(const std::string& bits) {
    int value = 0;
    for (const char bit : bits)
        value = 2 * value + (bit == '1');
    return value;
}

}  // namespace

std::array<int, 12> cut_fields(int nc1, int nc2, int ng) {
    const std::string bits = word_bits(nc1, nc2, ng);
    std::array<int, 12> symbols{};
    // Symbols cross field borders: symbol 4 takes the last 4 bits of nc1 and the first 2 of nc2,
    // so 1111 and 10 give 62 for the first demo message.
    for (std::size_t i = 0; i < symbols.size(); ++i)
        symbols[i] = bits_value(bits.substr(6 * i, 6));
    return symbols;
}

reference_message free_text_message(const std::string& text) {
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ +-./?";
    int groups[3] = {0, 0, 0};
    std::string coded;
    for (std::size_t i = 0; i < 13; ++i) {
        const std::size_t found = i < text.size() ? alphabet.find(text[i]) : std::string::npos;
        // Characters outside the alphabet, and places past the end of the text, become blanks,
        // digit 36.
        const int digit = found == std::string::npos ? 36 : static_cast<int>(found);
        int& group = groups[i < 5 ? 0 : i < 10 ? 1 : 2];
        group = 42 * group + digit;
        coded += alphabet[static_cast<std::size_t>(digit)];
    }
    // Three characters need 17 bits but ng has room for 15, so bits 15 and 16 go to nc1 and nc2.
    // For RRR the last group is 65052: bit 15 is set, making nc1 odd.
    const int nc1 = 2 * groups[0] + ((groups[2] >> 15) & 1);
    const int nc2 = 2 * groups[1] + ((groups[2] >> 16) & 1);
    const int ng = (groups[2] & 32767) + 32768;
    return {
        0, text, "free_text", nc1, nc2, ng, cut_fields(nc1, nc2, ng), coded + std::string(9, ' ')};
}

message_fields join_fields(const std::vector<int>& symbols) {
    std::string bits;
    for (const int symbol : symbols) {
        for (int b = 5; b >= 0; --b)
            bits += (symbol >> b) & 1 ? '1' : '0';
    }
    // Needs twelve symbols; below 56 bits substr throws.
    return {bits_value(bits.substr(0, 28)), bits_value(bits.substr(28, 28)),
            bits_value(bits.substr(56, 16))};
}

std::array<int, 63> codeword_of(const std::array<int, 12>& packed) {
    return reference::encode(packed);
}

std::array<int, 63> transmitted_word(const std::array<int, 63>& codeword) {
    // Interleaving moves symbols, then Gray coding changes their values: in the first demo message
    // code word symbol 7, a 2, is sent second, as 3.
    return reference::gray(reference::interleave(codeword));
}

std::string comma_separated(const std::vector<int>& values) {
    std::string text;
    for (const int v : values) {
        if (!text.empty()) text += ',';
        text += std::to_string(v);
    }
    return text;
}
