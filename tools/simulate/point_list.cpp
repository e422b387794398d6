// SPDX-License-Identifier: MIT
#include "simulate/point_list.h"

#include <algorithm>
#include <cmath>

#include "common/decimal_number.h"
#include "common/usage_error.h"
#include "jt65/sim/engine.h"
#include "jt65/sim/report.h"

namespace {

using jt65::sim::MAX_POINTS;

// Reads a channel option's list into points and can turn a point back into the text it was typed
// as. parse_point_list cuts at the commas and appends lone numbers and expanded ranges to one
// vector, so MAX_POINTS bounds the whole list. read_number and parse_number share read_decimal and
// drop the sign of zero alike; typed_point relies on this when it compares a typed token with a
// point.
std::string list_where(const option_value& option) {
    return "simulate: " + std::string(option.name) + " (argument " +
           std::to_string(option.value_index) + ")";
}

// Digits after the decimal point as written; exponents count as many as a double holds.
int decimals_of(std::string_view token) {
    if (token.find_first_of("eE") != std::string_view::npos) return 15;
    const auto dot = token.find('.');
    return dot == std::string_view::npos ? 0 : static_cast<int>(token.size() - dot - 1);
}

// An exponent in the item gives a scale of 1e15, so 4 becomes 4e15 and is still rounded, while 5
// passes 2^52, about 4.5e15, and is returned as computed.
double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, std::min(decimals, 15));
    // Beyond 2^52 a double has no fraction left to round, and value * scale may overflow.
    if (!(std::abs(value * scale) < 0x1p52)) return value + 0.0;
    return std::round(value * scale) / scale + 0.0;
}

void range_items(std::string_view item, const option_value& option, std::vector<double>& out) {
    // The caller has already found ".." in item. -3..3:2 splits into -3, 3 and 2.
    const auto dots = item.find("..");
    const auto colon = item.find(':', dots);
    const std::string_view from = item.substr(0, dots);
    const std::string_view to =
        item.substr(dots + 2, colon == item.npos ? item.npos : colon - dots - 2);
    const std::string_view by = colon == item.npos ? "1" : item.substr(colon + 1);
    const double a = parse_number(from, option), b = parse_number(to, option),
                 step = parse_number(by, option);
    // A zero step would divide by zero below, and a negative one would walk away from b.
    if (!(step > 0)) {
        throw usage_error(list_where(option) + ": the step of " + quote_token(item) +
                          " is not positive");
    }
    if (b < a)
        throw usage_error(list_where(option) + ": the range " + quote_token(item) + " is empty");
    const int decimals = std::max({decimals_of(from), decimals_of(to), decimals_of(by)});
    // The 1e-9 absorbs a quotient just below a whole number, as 0.3 / 0.1 is in doubles, so
    // 0..0.3:0.1 keeps its end and has 4 points. The limit is tested before the cast to long,
    // which a huge count would not fit.
    const double count = std::floor((b - a) / step + 1e-9) + 1;
    if (count + static_cast<double>(out.size()) > MAX_POINTS) {
        throw usage_error(list_where(option) + ": " + quote_token(item) + " has more than " +
                          std::to_string(MAX_POINTS) + " points");
    }
    for (long i = 0; i < static_cast<long>(count); ++i)
        out.push_back(rounded(a + static_cast<double>(i) * step, decimals));
}

}  // namespace

std::optional<double> read_number(std::string_view token) {
    const std::optional<double> value = read_decimal(token).value;
    if (!value) return std::nullopt;
    return *value + 0.0;
}

double parse_number(std::string_view token, const option_value& option) {
    const decimal_reading reading = read_decimal(token);
    if (!reading.value)
        throw usage_error(list_where(option) + ": " + no_number_text(token, reading));
    return *reading.value + 0.0;
}

std::string typed_point(const option_value& option, double x) {
    std::string_view rest = option.value;
    for (bool more = true; more;) {
        const auto comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        more = comma != std::string_view::npos;
        rest.remove_prefix(more ? comma + 1 : rest.size());
        // A lone number, or the two ends of A..B:STEP; the step is no point.
        const auto dots = item.find("..");
        const std::string_view first = item.substr(0, dots);
        // Without a colon the length is a huge number, and substr stops at the end of item.
        const std::string_view last =
            dots == item.npos ? first : item.substr(dots + 2, item.find(':', dots) - dots - 2);
        for (const std::string_view typed : {first, last}) {
            // An unreadable token gives nullopt, which equals no number. In 1.0..2:0.5 the point 1
            // returns as 1.0, while 1.5 matches neither end and goes to shortest_number.
            if (read_number(typed) == x) return std::string(typed);
        }
    }
    return jt65::sim::shortest_number(x);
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
                throw usage_error(list_where(option) + " has more than " +
                                  std::to_string(MAX_POINTS) + " points");
            }
            // An empty item, as between two commas, is refused here rather than skipped.
            points.push_back(parse_number(item, option));
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return points;
}
