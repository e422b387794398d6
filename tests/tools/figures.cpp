// SPDX-License-Identifier: MIT
#include "figures.h"

#include "support/reference_chain.h"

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

std::array<int, 12> cut_fields(int nc1, int nc2, int ng) {
    return {(nc1 >> 22) & 63,
            (nc1 >> 16) & 63,
            (nc1 >> 10) & 63,
            (nc1 >> 4) & 63,
            (nc1 & 15) * 4 + ((nc2 >> 26) & 3),
            (nc2 >> 20) & 63,
            (nc2 >> 14) & 63,
            (nc2 >> 8) & 63,
            (nc2 >> 2) & 63,
            (nc2 & 3) * 16 + ((ng >> 12) & 15),
            (ng >> 6) & 63,
            ng & 63};
}

reference_message free_text_message(const std::string& text) {
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ +-./?";
    int groups[3] = {0, 0, 0};
    std::string coded;
    for (std::size_t i = 0; i < 13; ++i) {
        const std::size_t found = i < text.size() ? alphabet.find(text[i]) : std::string::npos;
        const int digit = found == std::string::npos ? 36 : static_cast<int>(found);
        int& group = groups[i < 5 ? 0 : i < 10 ? 1 : 2];
        group = 42 * group + digit;
        coded += alphabet[static_cast<std::size_t>(digit)];
    }
    const int nc1 = 2 * groups[0] + ((groups[2] >> 15) & 1);
    const int nc2 = 2 * groups[1] + ((groups[2] >> 16) & 1);
    const int ng = (groups[2] & 32767) + 32768;
    return {
        0, text, "free_text", nc1, nc2, ng, cut_fields(nc1, nc2, ng), coded + std::string(9, ' ')};
}

message_fields join_fields(const std::vector<int>& s) {
    return {(s[0] << 22) + (s[1] << 16) + (s[2] << 10) + (s[3] << 4) + ((s[4] >> 2) & 15),
            ((s[4] & 3) << 26) + (s[5] << 20) + (s[6] << 14) + (s[7] << 8) + (s[8] << 2) +
                ((s[9] >> 4) & 3),
            ((s[9] & 15) << 12) + (s[10] << 6) + s[11]};
}

std::array<int, 63> codeword_of(const std::array<int, 12>& packed) {
    return reference::encode(packed);
}

std::array<int, 63> transmitted_word(const std::array<int, 63>& codeword) {
    return reference::gray(reference::interleave(codeword));
}

std::string comma_separated(const std::vector<int>& values) {
    std::string text;
    for (const int v : values)
        text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}
