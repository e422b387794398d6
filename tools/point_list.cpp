// SPDX-License-Identifier: MIT
#include "point_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "usage_error.h"

namespace {

// Enough for any list a person types; keeps a typo like 0..1e9 from filling memory.
constexpr std::size_t MAX_POINTS = 10000;

// Reads a comma-separated list of numbers and ranges into a vector of points. parse_point_list
// cuts the list at its commas, hands an item with ".." to range_items and reads any other as a
// number; both append to the same vector, so MAX_POINTS bounds the whole list. Tokens are read by
// read_number, to which parse_number adds the error naming the option and its argument.
std::string where(const option_value& option) {
    return "simulate: " + std::string(option.name) + " (argument " +
           std::to_string(option.value_index) + ")";
}

// Digits after the decimal point as written; exponents count as many as a double holds.
int decimals_of(std::string_view token) {
    if (token.find_first_of("eE") != std::string_view::npos) return 15;
    const auto dot = token.find('.');
    return dot == std::string_view::npos ? 0 : static_cast<int>(token.size() - dot - 1);
}

// Computed points carry binary noise, as 3 * 0.1 gives 0.30000000000000004, which rounding at the
// given decimals removes. Adding 0.0 turns a negative zero into plain zero.
double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, std::min(decimals, 15));
    return std::round(value * scale) / scale + 0.0;
}

void range_items(std::string_view item, const option_value& option, std::vector<double>& out) {
    const auto dots = item.find("..");
    const auto colon = item.find(':', dots);
    const std::string_view from = item.substr(0, dots);
    const std::string_view to =
        item.substr(dots + 2, colon == item.npos ? item.npos : colon - dots - 2);
    const std::string_view by = colon == item.npos ? "1" : item.substr(colon + 1);
    const double a = parse_number(from, option), b = parse_number(to, option),
                 step = parse_number(by, option);
    if (!(step > 0)) {
        throw usage_error(where(option) + ": the step of " + quote_token(item) +
                          " is not positive");
    }
    if (b < a) throw usage_error(where(option) + ": the range " + quote_token(item) + " is empty");
    const int decimals = std::max({decimals_of(from), decimals_of(to), decimals_of(by)});
    // In doubles 0.3 / 0.1 comes out just below 3, and the 1e-9 lifts it so that 0..0.3:0.1 has 4
    // points, not 3. 1..2:0.4 gives floor(2.5) + 1 = 3 points and ends at 1.8.
    const double count = std::floor((b - a) / step + 1e-9) + 1;
    // Compared as a double before the cast below, since a huge count would not fit a long.
    if (count + static_cast<double>(out.size()) > MAX_POINTS) {
        throw usage_error(where(option) + ": " + quote_token(item) + " has more than " +
                          std::to_string(MAX_POINTS) + " points");
    }
    for (long i = 0; i < static_cast<long>(count); ++i)
        out.push_back(rounded(a + static_cast<double>(i) * step, decimals));
}

}  // namespace

std::optional<double> read_number(std::string_view token) {
    double value = 0;
    const char* end = token.data() + token.size();
    // from_chars reads "inf" and "nan" too; a number given must be finite.
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    // A ptr short of end means text after the number, as in 3dB.
    if (token.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value + 0.0;
}

double parse_number(std::string_view token, const option_value& option) {
    const std::optional<double> value = read_number(token);
    if (!value) throw usage_error(where(option) + ": " + quote_token(token) + " is not a number");
    return *value;
}

std::vector<double> parse_point_list(const option_value& option) {
    std::vector<double> points;
    std::string_view rest = option.value;
    for (;;) {
        const auto comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        if (item.find("..") != std::string_view::npos) {
            range_items(item, option, points);
        } else {
            if (points.size() >= MAX_POINTS) {
                throw usage_error(where(option) + " has more than " + std::to_string(MAX_POINTS) +
                                  " points");
            }
            // An empty item, as after a trailing comma, fails here, so a returned list has at
            // least one point.
            points.push_back(parse_number(item, option));
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return points;
}
