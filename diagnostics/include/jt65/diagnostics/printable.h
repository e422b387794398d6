// SPDX-License-Identifier: MIT
// Text from outside (a message, a file name, a field of a result file) on its way to a terminal:
// a control character in it could forge a line or recolour the screen.
#pragma once

#include <string>
#include <string_view>

namespace jt65 {

// "\xNN" for one byte.
std::string hex_escape(unsigned char byte);

// The text with every control character (below 0x20, 0x7F, and U+0080..U+009F) and every byte
// that is not part of well-formed UTF-8 written as \xNN, byte by byte; other UTF-8 unchanged.
std::string printable(std::string_view text);

// A token as it may appear inside a one-line message: quoted, bytes outside printable ASCII
// written as \xNN, and cut short after a few dozen characters.
std::string quote_token(std::string_view token);

}  // namespace jt65
