// SPDX-License-Identifier: MIT
#include "escape.h"

#include "jt65/diagnostics/printable.h"

namespace jt65::sim {

// Makes text fit for a CSV field or XML character data: printable runs first, then each function
// escapes what its own format reserves.
std::string csv_field(std::string_view text) {
    const std::string shown = printable(text);
    if (shown.find_first_of(",\"") == std::string::npos) return shown;
    std::string quoted = "\"";
    // Each inner quote is doubled, so a"b comes out as "a""b".
    for (const char c : shown)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

// Quotes stay as they are, so the result suits element content, not attribute values.
std::string xml_text(std::string_view text) {
    std::string out;
    for (const char c : printable(text)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace jt65::sim
