// SPDX-License-Identifier: MIT
#include "json.h"

#include <cstdio>

std::string json_string(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x80) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(byte));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

void json_line::begin_field(std::string_view key) {
    if (text_.size() > 1) text_ += ',';
    text_ += json_string(key);
    text_ += ':';
}

json_line& json_line::add(std::string_view key, std::string_view text) {
    begin_field(key);
    text_ += json_string(text);
    return *this;
}

json_line& json_line::add(std::string_view key, int number) {
    begin_field(key);
    text_ += std::to_string(number);
    return *this;
}

json_line& json_line::add(std::string_view key, std::span<const int> numbers) {
    begin_field(key);
    text_ += '[';
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text_ += ',';
        text_ += std::to_string(numbers[i]);
    }
    text_ += ']';
    return *this;
}

json_line& json_line::add_json(std::string_view key, std::string_view json_text) {
    begin_field(key);
    text_ += json_text;
    return *this;
}

std::string json_line::finish() const {
    return text_ + "}\n";
}
