// SPDX-License-Identifier: MIT
#include "common/text_report.h"

#include <algorithm>
#include <cstdio>

#include "jt65/diagnostics/printable.h"

namespace {
// Lays out report lines as a label padded to a fixed column with the value after it.
// labelled_symbols builds its wrapped rows first and hands them to labelled_line, which adds the
// label and the final line break.
constexpr std::size_t label_width = 10;
constexpr std::size_t values_per_line = 21;
}  // namespace

std::string labelled_line(std::string_view label, std::string_view value) {
    std::string line(label);
    // A label of ten or more characters pushes the value to the right, but one blank still
    // separates them.
    line.resize(std::max(label_width, label.size() + 1), ' ');
    line += value;
    line += '\n';
    return line;
}

std::string labelled_symbols(std::string_view label, std::span<const int> values) {
    std::string rows;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0 && i % values_per_line == 0) {
            // The value at index 21 opens the second row, indented to stand under the first.
            rows += '\n';
            rows.append(label_width, ' ');
        } else if (i > 0) {
            rows += ' ';
        }
        char cell[16];
        std::snprintf(cell, sizeof cell, "%2d", values[i]);
        rows += cell;
    }
    return labelled_line(label, rows);
}

std::string quoted_text(std::string_view text) {
    return '"' + jt65::printable(text) + '"';
}

std::string blank_separated(std::span<const int> values) {
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) line += ' ';
        line += std::to_string(values[i]);
    }
    return line;
}
