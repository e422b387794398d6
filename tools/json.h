// SPDX-License-Identifier: MIT
// One JSON object on one line, keys in the order they are added.
#pragma once

#include <span>
#include <string>
#include <string_view>

class json_line {
  public:
    json_line& add(std::string_view key, std::string_view text);
    json_line& add(std::string_view key, int number);
    json_line& add(std::string_view key, std::span<const int> numbers);
    // A value that is JSON text already.
    json_line& add_json(std::string_view key, std::string_view json_text);

    // The object with its closing brace and a line break.
    std::string finish() const;

  private:
    void begin_field(std::string_view key);

    std::string text_ = "{";
};

// A JSON string literal. Bytes outside ASCII are written as \u00XX (read as Latin-1), so the
// output stays valid whatever the input bytes are.
std::string json_string(std::string_view text);
