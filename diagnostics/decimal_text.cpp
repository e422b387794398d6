// SPDX-License-Identifier: MIT
#include "jt65/diagnostics/decimal_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace jt65 {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether [at, last) begins with word, in any case.
bool starts_with_word(const char* at, const char* last, std::string_view word) {
    if (last - at < static_cast<std::ptrdiff_t>(word.size())) return false;
    for (const char c : word) {
        if (lower(*at++) != c) return false;
    }
    return true;
}

const char* skip_digits(const char* at, const char* last) {
    while (at != last && digit(*at))
        ++at;
    return at;
}

}  // namespace

std::from_chars_result read_double(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return read_double_portable(first, last, value);
#endif
}

std::from_chars_result read_double_portable(const char* first, const char* last, double& value) {
    const char* at = first;
    const bool negative = at != last && *at == '-';
    if (negative) ++at;
    const double sign = negative ? -1.0 : 1.0;
    if (starts_with_word(at, last, "inf")) {
        value = std::copysign(std::numeric_limits<double>::infinity(), sign);
        return {at + (starts_with_word(at, last, "infinity") ? 8 : 3), std::errc{}};
    }
    if (starts_with_word(at, last, "nan")) {
        at += 3;
        if (at != last && *at == '(') {
            const char* close = at + 1;
            while (
                close != last &&
                (digit(*close) || (lower(*close) >= 'a' && lower(*close) <= 'z') || *close == '_'))
                ++close;
            if (close != last && *close == ')') at = close + 1;
        }
        value = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
        return {at, std::errc{}};
    }
    const char* const mantissa = at;
    at = skip_digits(at, last);
    bool any_digit = at != mantissa;
    if (at != last && *at == '.') {
        const char* fraction = at + 1;
        at = skip_digits(fraction, last);
        any_digit = any_digit || at != fraction;
    }
    if (!any_digit) return {first, std::errc::invalid_argument};
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        const char* end = skip_digits(exponent, last);
        if (end != exponent) at = end;  // "1e" and "1e+" read as 1, as from_chars does
    }
    // strtod on exactly the text found: it reads the same grammar in the "C" locale, which no
    // program of this project changes.
    const std::string text(first, at);
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(read) || read == 0.0))
        return {at, std::errc::result_out_of_range};
    value = read;
    return {at, std::errc{}};
}

char* write_double(char* first, char* last, double value) {
// libc++ writes doubles from version 14 on, before it reads them.
#if defined(__cpp_lib_to_chars) || (defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 14000)
    return std::to_chars(first, last, value).ptr;
#else
    return write_double_portable(first, last, value);
#endif
}

char* write_double_portable(char* first, char* last, double value) {
    std::string text;
    if (!std::isfinite(value)) {
        text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan")
                                 : (value < 0 ? "-inf" : "inf");
    } else {
        // The fewest significant digits that read back: "d.ddde+XX" from %e.
        char scientific[40];
        for (int precision = 0; precision <= 16; ++precision) {
            std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
            if (std::strtod(scientific, nullptr) == value) break;
        }
        const std::string e_form = scientific;
        const std::size_t e = e_form.find('e');
        const bool negative = e_form[0] == '-';
        std::string digits;
        for (std::size_t i = negative ? 1 : 0; i < e; ++i)
            if (e_form[i] != '.') digits += e_form[i];
        const int exponent = std::atoi(e_form.c_str() + e + 1);
        // The same digits without an exponent, as %f would write them.
        std::string f_form = negative ? "-" : "";
        const auto count = static_cast<int>(digits.size());
        if (exponent < 0) {
            f_form += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (exponent + 1 >= count) {
            // A whole number (its neighbours are nearer than any fraction it could have): all
            // its digits, exactly, as to_chars writes them.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", value);
            f_form = whole;
        } else {
            f_form += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                      digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        // As to_chars: the shorter form, %f's on a tie.
        text = f_form.size() <= e_form.size() ? f_form : e_form;
    }
    const auto size =
        std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(text.size()), last - first);
    std::copy(text.begin(), text.begin() + size, first);
    return first + size;
}

}  // namespace jt65
