// SPDX-License-Identifier: MIT
// The LIST of points a simulate channel option takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/options.h"

// Comma-separated items, each a number or a range A..B:STEP (:STEP defaults to 1; B is included
// within rounding, and every value is rounded to the decimals the items are written with, so
// 0.3..0.4:0.05 gives 0.3, 0.35, 0.4 exactly as typed). Throws usage_error naming the bad item.
std::vector<double> parse_point_list(const option_value& option);

// A decimal number as typed (sign, digits, optional fraction or exponent; one too small for a
// double reads as 0 or a denormal), or throws usage_error naming option and token and saying
// whether it is no number or too large for a double.
double parse_number(std::string_view token, const option_value& option);

// The same without the error: nothing unless the whole token is a finite number.
std::optional<double> read_number(std::string_view token);

// A point of the option's list as the user typed it (a lone number or the end of a range that
// reads as x), so that an error shows what was typed; x written shortest when it was computed.
std::string typed_point(const option_value& option, double x);
