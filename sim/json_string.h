// SPDX-License-Identifier: MIT
// Outside text (an argument of the command) as a JSON string.
#pragma once

#include <string>
#include <string_view>

namespace jt65::sim {

// The quoted JSON string, plain ASCII: a non-ASCII character as the \u escape of its code
// point, a byte sequence that is not UTF-8 as U+FFFD.
std::string json_string(std::string_view text);

}  // namespace jt65::sim
