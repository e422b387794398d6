// SPDX-License-Identifier: MIT
// List tokens read from a stream one at a time, so that input of any size costs no more memory
// than one short token.
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "common/char_input.h"

class token_reader {
  public:
    // Tokens are separated by white space and commas. In line mode a line break also ends the
    // current list: next() returns nullopt there until next_line() moves on. Every call throws
    // input_failure, naming the input by name, when it cannot be read.
    token_reader(std::istream& in, bool line_mode, input_name name);

    // The next token of the current list, or nullopt at its end. A token longer than
    // kept_length keeps its first characters; one made of digits keeps its value.
    std::optional<std::string> next();

    // Line mode: skips the rest of the current line. False when no further line follows.
    bool next_line();

    // True when nothing but the end of input is left.
    bool at_end();

    static constexpr std::size_t kept_length = 64;

  private:
    void append(std::string& token, char c, bool& digits_only) const;

    char_input in_;
    bool line_mode_;
};
