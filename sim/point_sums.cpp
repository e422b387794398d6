// SPDX-License-Identifier: MIT
#include "point_sums.h"

#include <cmath>
#include <limits>
#include <vector>

#include "jt65/sim/merge.h"
#include "jt65/sim/report.h"

namespace jt65::sim {

long add_count(long total, long count, long most, const std::string& what) {
    if (count < 0 || count > most - total)
        throw result_error(what + " add up to more than " + std::to_string(most));
    return total + count;
}

point_sums::point_sums(const simulation_result& first) : named_(first.named_decoders) {
    sums_.reserve(first.points.size());
    for (const point_result& p : first.points) {
        point_sum& sum = sums_.emplace_back();
        sum.sum.x = p.x;
        sum.sum.decoder = p.decoder;
        sum.sum.symbol_errors = 0;
        sum.sum.bit_errors = 0;
        sum.sum.ml_lower = p.ml_lower ? std::optional<long>(0) : std::nullopt;
    }
}

void point_sums::add(const simulation_result& part, long most) {
    for (std::size_t i = 0; i < sums_.size(); ++i)
        add_point(sums_[i], part.points[i], most);
}

void point_sums::add_point(point_sum& into, const point_result& part, long most) const {
    point_result& s = into.sum;
    // "point 0.3 of soft:100: the ", for errors: made only when one is thrown.
    const auto where = [&] {
        return "point " + shortest_number(s.x) + (named_ ? " of " + s.decoder : "") + ": the ";
    };
    const auto count = [&](long total, long n, const char* what) {
        if (n >= 0 && n <= most - total) return total + n;
        return add_count(total, n, most, where() + what);
    };
    s.trials = count(s.trials, part.trials, "trials");
    s.decoded = count(s.decoded, part.decoded, "decoded words");
    s.failed = count(s.failed, part.failed, "failed words");
    s.wrong = count(s.wrong, part.wrong, "wrong words");
    s.partial = s.partial || part.partial;
    // Unknown when any part came from a jt65lab that did not count it. A word has at most 63
    // wrong symbols and 72 wrong bits, so the trials' bound times 72 bounds the sum.
    const auto optional_count = [&](const std::optional<long>& total, const std::optional<long>& n,
                                    const char* what) -> std::optional<long> {
        constexpr long most = std::numeric_limits<long>::max();
        constexpr long bound = MAX_RESULT_COUNT <= most / 72 ? MAX_RESULT_COUNT * 72 : most;
        if (!total || !n) return std::nullopt;
        if (*n >= 0 && *n <= bound - *total) return *total + *n;
        return add_count(*total, *n, bound, where() + what);
    };
    s.symbol_errors = optional_count(s.symbol_errors, part.symbol_errors, "symbol errors");
    s.bit_errors = optional_count(s.bit_errors, part.bit_errors, "bit errors");
    s.ml_lower = optional_count(s.ml_lower, part.ml_lower, "ml_lower words");
    if (part.seconds > 0) {
        s.seconds += part.seconds;
        into.timed_trials += part.trials;
    }
    if (!std::isfinite(s.seconds))
        throw result_error(where() + "times add up to more than any number of seconds");
}

// The rate of the merged point is that of the parts that were timed: a part whose time is
// unknown (rate 0 in its file, too slow to show or not measured) is taken to have run as fast
// as the others, rather than in no time at all. No timed part: no time, rate unknown (0).
std::vector<point_result> point_sums::points() const {
    std::vector<point_result> points;
    points.reserve(sums_.size());
    for (const point_sum& p : sums_) {
        point_result& merged = points.emplace_back(p.sum);
        merged.seconds = p.timed_trials == 0
                             ? 0.0
                             : p.sum.seconds * (static_cast<double>(p.sum.trials) /
                                                static_cast<double>(p.timed_trials));
    }
    return points;
}

}  // namespace jt65::sim
