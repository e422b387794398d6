// SPDX-License-Identifier: MIT
#include "text_report.h"

#include <algorithm>
#include <cstdio>

#include "usage_error.h"

namespace {
// Builds the text pieces of a report: lines with a padded label, wrapped columns of numbers, and
// text whose control characters are made visible. The functions return strings and print nothing;
// labelled_symbols leaves its first row's label to labelled_line.
constexpr std::size_t label_width = 10;
constexpr std::size_t values_per_line = 21;
}  // namespace

std::string labelled_line(std::string_view label, std::string_view value) {
    std::string line(label);
    // The + 1 keeps a blank after a long label: 12 characters are padded to 13, while 4 are padded
    // to 10.
    line.resize(std::max(label_width, label.size() + 1), ' ');
    line += value;
    line += '\n';
    return line;
}

std::string labelled_symbols(std::string_view label, std::span<const int> values) {
    std::string rows;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // 63 values break before indexes 21 and 42, giving three rows.
        if (i > 0 && i % values_per_line == 0) {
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

std::string escaped_controls(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up could be negative and count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += hex_escape(byte);
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string quoted_text(std::string_view text) {
    return '"' + escaped_controls(text) + '"';
}

std::string blank_separated(std::span<const int> values) {
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) line += ' ';
        line += std::to_string(values[i]);
    }
    return line;
}
