// SPDX-License-Identifier: MIT
// Readable output: a label column, then the value; long symbol lists wrap under the value.
#pragma once

#include <span>
#include <string>
#include <string_view>

std::string labelled_line(std::string_view label, std::string_view value);

// Symbols right-aligned in two columns, 21 to a line like the demo's listings.
std::string labelled_symbols(std::string_view label, std::span<const int> values);

// A text shown between double quotes, so that its blanks stay visible; controls escaped.
std::string quoted_text(std::string_view text);

// Values separated by single blanks, as a pipe into decode wants them.
std::string blank_separated(std::span<const int> values);
