// SPDX-License-Identifier: MIT
#include "common/decimal_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/usage_error.h"
#include "jt65/diagnostics/decimal_text.h"

namespace {

// The power of ten of a well-formed number's first significant digit, or nullopt for zero.
// Exponents saturate: all that matters is on which side of 10^0 the number lies.
std::optional<long> leading_power(std::string_view token) {
    constexpr long limit = 1'000'000;
    std::size_t i = token.starts_with('-') ? 1 : 0;
    const std::size_t mantissa_end = std::min(token.find_first_of("eE"), token.size());
    const std::size_t point = std::min(token.find('.', i), mantissa_end);
    long power = static_cast<long>(std::min<std::size_t>(point - i, limit)) - 1;
    std::optional<long> leading;
    for (; i < mantissa_end && !leading; ++i) {
        if (token[i] == '.') continue;
        if (token[i] != '0') leading = power;
        power = std::max(power - 1, -limit);
    }
    if (!leading || mantissa_end == token.size()) return leading;
    std::size_t e = mantissa_end + 1;
    const bool negative = token[e] == '-';
    if (token[e] == '-' || token[e] == '+') ++e;
    long exponent = 0;
    for (; e < token.size(); ++e)
        exponent = std::min(exponent * 10 + (token[e] - '0'), limit);
    return *leading + (negative ? -exponent : exponent);
}

}  // namespace

decimal_reading read_decimal(std::string_view token) {
    double value = 0;
    const char* end = token.data() + token.size();
    const auto [stop, error] = jt65::read_double(token.data(), end, value);
    if (token.empty() || stop != end) return {};
    if (error == std::errc::result_out_of_range) {
        // Out of range on either side: only the side below has a nearest double.
        if (leading_power(token).value_or(0) >= 0) return {std::nullopt, true};
        return {token.starts_with('-') ? -0.0 : 0.0};
    }
    // It reads "inf" and "nan" too; a number typed must be finite.
    if (error != std::errc{} || !std::isfinite(value)) return {};
    return {value};
}

std::string no_number_text(std::string_view token, const decimal_reading& reading,
                           std::string_view wanted) {
    if (reading.too_large) {
        return quote_token(token) + " is too large (the largest number is about 1.8e308)";
    }
    if (std::string sign = plus_sign_text(token); !sign.empty()) return sign;
    return quote_token(token) + " is not " + std::string(wanted);
}

std::string plus_sign_text(std::string_view token) {
    if (!token.starts_with('+')) return "";
    const std::string_view rest = token.substr(1);
    const decimal_reading reading = read_decimal(rest);
    if ((!reading.value && !reading.too_large) || rest.starts_with('-')) return "";
    return quote_token(token) + " has a sign, which is not allowed: write " + quote_token(rest);
}
