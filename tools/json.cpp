// SPDX-License-Identifier: MIT
#include "json.h"

// Serializes without indentation; dump's default strict handler would throw on invalid UTF-8.
std::string json_line(const json_object& object) {
    return object.dump(-1, ' ', true, json_object::error_handler_t::replace) + "\n";
}
