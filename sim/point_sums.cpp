// SPDX-License-Identifier: MIT
#include "point_sums.h"

#include <cmath>
#include <vector>

#include "jt65/sim/merge.h"
#include "jt65/sim/report.h"

namespace jt65::sim {

namespace {

struct point_sum {
    point_result sum;
    std::string where;      // "point 0.3 of soft:100: the ", for errors
    long timed_trials = 0;  // of the parts whose time is known
};

// Unknown when any part came from a jt65lab that did not count it. A word has at most 63 wrong
// symbols and 72 wrong bits, so the trials' bound times 72 bounds the sum.
std::optional<long> add_optional_count(const std::optional<long>& total,
                                       const std::optional<long>& count, const std::string& what) {
    if (!total || !count) return std::nullopt;
    return add_count(*total, *count, MAX_RESULT_COUNT * 72, what);
}

void add_point(point_sum& into, const point_result& part, long most) {
    point_result& s = into.sum;
    const std::string& where = into.where;
    s.trials = add_count(s.trials, part.trials, most, where + "trials");
    s.decoded = add_count(s.decoded, part.decoded, most, where + "decoded words");
    s.failed = add_count(s.failed, part.failed, most, where + "failed words");
    s.wrong = add_count(s.wrong, part.wrong, most, where + "wrong words");
    s.partial = s.partial || part.partial;
    s.symbol_errors =
        add_optional_count(s.symbol_errors, part.symbol_errors, where + "symbol errors");
    s.bit_errors = add_optional_count(s.bit_errors, part.bit_errors, where + "bit errors");
    s.ml_lower = add_optional_count(s.ml_lower, part.ml_lower, where + "ml_lower words");
    if (part.seconds > 0) {
        s.seconds += part.seconds;
        into.timed_trials += part.trials;
    }
    if (!std::isfinite(s.seconds))
        throw result_error(where + "times add up to more than any number of seconds");
}

// The rate of the merged point is that of the parts that were timed: a part whose time is
// unknown (rate 0 in its file, too slow to show or not measured) is taken to have run as fast
// as the others, rather than in no time at all. No timed part: no time, rate unknown (0).
double merged_seconds(const point_sum& p) {
    if (p.timed_trials == 0) return 0.0;
    return p.sum.seconds *
           (static_cast<double>(p.sum.trials) / static_cast<double>(p.timed_trials));
}

}  // namespace

long add_count(long total, long count, long most, const std::string& what) {
    if (count < 0 || count > most - total)
        throw result_error(what + " add up to more than " + std::to_string(most));
    return total + count;
}

std::vector<point_result> add_points(std::span<const simulation_result> parts, long most) {
    std::vector<point_sum> sums;
    for (const point_result& p : parts.front().points) {
        const std::string of = parts.front().named_decoders ? " of " + p.decoder : "";
        point_sum& sum = sums.emplace_back();
        sum.sum.x = p.x;
        sum.sum.decoder = p.decoder;
        sum.sum.symbol_errors = 0;
        sum.sum.bit_errors = 0;
        sum.sum.ml_lower = p.ml_lower ? std::optional<long>(0) : std::nullopt;
        sum.where = "point " + shortest_number(p.x) + of + ": the ";
    }
    for (const simulation_result& part : parts) {
        for (std::size_t i = 0; i < sums.size(); ++i)
            add_point(sums[i], part.points[i], most);
    }
    std::vector<point_result> points;
    for (point_sum& p : sums) {
        p.sum.seconds = merged_seconds(p);
        points.push_back(p.sum);
    }
    return points;
}

}  // namespace jt65::sim
