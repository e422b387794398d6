// SPDX-License-Identifier: MIT
// Decimal numbers as people type them, and why a token is none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A token read as a double: a sign, digits, an optional fraction and exponent; nothing else
// ("inf", "nan", a '+', hexadecimal or blanks are not numbers). A value too small for a double
// reads as the nearest one, 0 or a denormal, as it is that small; one beyond the largest double
// has no value and is too_large.
struct decimal_reading {
    std::optional<double> value;
    bool too_large = false;
};

decimal_reading read_decimal(std::string_view token);

// Why a token has no value, as the end of an error: "'x' is not WANTED" (WANTED is "a number",
// or what the option takes: "a number of dB -1000..1000"), "'1e400' is too large (...)", or
// that a '+' is not allowed where the token would be a number without it.
std::string no_number_text(std::string_view token, const decimal_reading& reading,
                           std::string_view wanted = "a number");

// "'+5' has a sign, which is not allowed: write '5'", for a number typed with a '+'; "" when the
// token is not one.
std::string plus_sign_text(std::string_view token);
