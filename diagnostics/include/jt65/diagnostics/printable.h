// SPDX-License-Identifier: MIT
// Text from outside (a message, a file name, a field of a result file) on its way to a terminal:
// a control character in it could forge a line or recolour the screen.
#pragma once

#include <string>
#include <string_view>

namespace jt65 {

// "\xNN" for one byte.
std::string hex_escape(unsigned char byte);

// The text with every control character (below 0x20, and 0x7F) written as \xNN; other bytes,
// UTF-8 included, unchanged.
std::string printable(std::string_view text);

// A token as it may appear inside a one-line message: quoted, bytes outside printable ASCII
// written as \xNN, and cut short after a few dozen characters.
std::string quote_token(std::string_view token);

}  // namespace jt65
