// SPDX-License-Identifier: MIT
// Reading what jt65lab printed: its lines and words, its JSON, and the note encode writes when a
// receiver would read something else.
#pragma once

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "figures.h"

// The words of a text, split at white space.
inline std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The lines of a text, without their line breaks.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// True when text is before, then one line of text without double quotes, then after: for
// output whose unpacked text no known-answer value gives.
inline bool matches_around(const std::string& text, const std::string& before,
                           const std::string& after) {
    if (text.size() < before.size() + after.size()) return false;
    if (text.compare(0, before.size(), before) != 0) return false;
    if (text.compare(text.size() - after.size(), after.size(), after) != 0) return false;
    const std::string middle =
        text.substr(before.size(), text.size() - before.size() - after.size());
    return middle.find_first_of("\"\n") == std::string::npos;
}

// What encode writes on standard error for a message whose text reads back as unpacked: nothing
// when the two hold the same words, else one note line that quotes what the receiver reads.
// Returns an empty string when err is as expected, else what is wrong with it.
inline std::string check_loss_note(const std::string& err, const std::string& text,
                                   const std::string& unpacked) {
    if (words_of(text) == words_of(unpacked)) return err.empty() ? "" : "unexpected: " + err;
    const std::string start = "jt65lab: note: the receiver reads \"" + unpacked + "\": ";
    const bool one_line = !err.empty() && err.find('\n') == err.size() - 1;
    if (err.rfind(start, 0) == 0 && one_line && err.size() > start.size() + 1) return "";
    return "expected one line beginning " + start + ", got: " + err;
}

// One line of JSON, parsed with its keys in the order printed; null when the output is not
// exactly one line holding one JSON value.
inline nlohmann::ordered_json json_line(const std::string& out) {
    if (out.empty() || out.find('\n') != out.size() - 1) return nullptr;
    return nlohmann::ordered_json::parse(out, nullptr, false);
}

// The values decode --json must carry, keys in their documented order.
inline nlohmann::ordered_json decoded_values(int result, const std::vector<int>& corrected,
                                             const reference_message& message) {
    return {{"result", result},
            {"corrected", corrected},
            {"packed", message.packed},
            {"kind", message.kind},
            {"unpacked", message.unpacked}};
}

// The values encode --json must carry for a message: fields and packed symbols from the
// known-answer values, code word and channel word from the independent model.
inline nlohmann::ordered_json encoded_values(const reference_message& message) {
    const std::array<int, 63> codeword = codeword_of(message.packed);
    return {{"message", message.text},
            {"kind", message.kind},
            {"nc1", message.nc1},
            {"nc2", message.nc2},
            {"ng", message.ng},
            {"packed", message.packed},
            {"codeword", codeword},
            {"channel", transmitted_word(codeword)},
            {"unpacked", message.unpacked}};
}
