// SPDX-License-Identifier: MIT
// JSON output: one object on one line, keys in the order they are added.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

using json_object = nlohmann::ordered_json;

// The object and a line break. A non-ASCII character is written as the \u escape of its code
// point, a byte sequence that is not valid UTF-8 as U+FFFD; so the line is plain ASCII.
std::string json_line(const json_object& object);
