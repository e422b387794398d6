// SPDX-License-Identifier: MIT
#include "expected_output.h"

#include <cstdio>
#include <sstream>

// Builds the output expected from jt65lab byte for byte, and holds the helpers that split or judge
// real output. The JSON builders write strings unescaped, so the texts given to them must need no
// escapes. In the text form, text_symbols and kind_line prepare a value and text_line adds the
// label and line break.
std::string encode_json(const reference_message& message, const std::array<int, 63>& codeword) {
    return "{\"message\":\"" + message.text + "\",\"kind\":\"" + message.kind +
           "\",\"nc1\":" + std::to_string(message.nc1) + ",\"nc2\":" + std::to_string(message.nc2) +
           ",\"ng\":" + std::to_string(message.ng) +
           ",\"packed\":" + json_array(as_vector(message.packed)) +
           ",\"codeword\":" + json_array(as_vector(codeword)) +
           ",\"channel\":" + json_array(as_vector(transmitted_word(codeword))) +
           ",\"unpacked\":\"" + message.unpacked + "\"}\n";
}

// With nothing corrected, json_array gives [], so the key is still there.
std::string decode_json(int result, const std::vector<int>& corrected,
                        const reference_message& message) {
    return "{\"result\":" + std::to_string(result) + ",\"corrected\":" + json_array(corrected) +
           ",\"packed\":" + json_array(as_vector(message.packed)) + ",\"kind\":\"" + message.kind +
           "\",\"unpacked\":\"" + message.unpacked + "\"}\n";
}

std::string text_line(const std::string& label, const std::string& value) {
    // Labels may have at most 10 characters: "kind" gets 6 blanks, while a longer one would wrap
    // the unsigned difference and make the constructor throw.
    return label + std::string(10 - label.size(), ' ') + value + "\n";
}

std::string text_symbols(const std::string& label, const std::vector<int>& values) {
    std::string cells;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Breaks come before symbols 21 and 42, so 63 symbols fill three lines. Without i > 0 the
        // first cell would get one too, as 0 % 21 is 0.
        if (i > 0 && i % 21 == 0) {
            cells += '\n';
            cells.append(10, ' ');
        } else if (i > 0) {
            cells += ' ';
        }
        char cell[8];
        std::snprintf(cell, sizeof cell, "%2d", values[i]);
        cells += cell;
    }
    return text_line(label, cells);
}

std::string kind_line(const std::string& kind, const message_fields& fields) {
    // Any other kind is shown as structured.
    const bool free_text = kind == "free_text";
    return text_line("kind", std::string(free_text ? "free text" : "structured") + " (nc1 " +
                                 std::to_string(fields.nc1) + ", nc2 " +
                                 std::to_string(fields.nc2) + ", ng " + std::to_string(fields.ng) +
                                 (free_text ? " with the free-text mark)" : ")"));
}

bool matches_around(const std::string& text, const std::string& before, const std::string& after) {
    // Stops the two ends from sharing characters: "abc" begins with "ab" and ends with "bc" but is
    // too short for both. It also keeps the subtractions below from wrapping.
    if (text.size() < before.size() + after.size()) return false;
    if (text.compare(0, before.size(), before) != 0) return false;
    if (text.compare(text.size() - after.size(), after.size(), after) != 0) return false;
    const std::string middle =
        text.substr(before.size(), text.size() - before.size() - after.size());
    return middle.find_first_of("\"\n") == std::string::npos;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// A final line break adds no empty last line, so the result doesn't tell whether there was one.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string check_loss_note(const std::string& err, const std::string& text,
                            const std::string& unpacked) {
    // Comparing words ignores the received text's double and trailing blanks.
    if (words_of(text) == words_of(unpacked)) return err.empty() ? "" : "unexpected: " + err;
    const std::string start = "jt65lab: note: the receiver reads \"" + unpacked + "\": ";
    // The first line break must be the last character. Empty text needs its own test, as both
    // sides would then be npos and equal.
    const bool one_line = !err.empty() && err.find('\n') == err.size() - 1;
    // The extra 1 is the line break, so some reason must follow the quoted text.
    if (err.rfind(start, 0) == 0 && one_line && err.size() > start.size() + 1) return "";
    return "expected one line beginning " + start + ", got: " + err;
}
