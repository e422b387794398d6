// SPDX-License-Identifier: MIT
// The points of results of one simulation added up, every sum checked.
#pragma once

#include <string>
#include <vector>

#include "jt65/sim/result.h"

namespace jt65::sim {

// The running sums of the points of one simulation, one part at a time.
class point_sums {
  public:
    // The points of the first part name the sums; nothing is added yet.
    explicit point_sums(const simulation_result& first);

    // Adds part's points point by point (every part has the first's points, which difference()
    // checks). Throws result_error when the words of a point, or of one outcome, add up to more
    // than most, or the times to no finite number.
    void add(const simulation_result& part, long most);

    // The points added up, the time of each scaled to all its words (see merged_seconds).
    std::vector<point_result> points() const;

  private:
    struct point_sum {
        point_result sum;
        long timed_trials = 0;  // of the parts whose time is known
    };
    void add_point(point_sum& into, const point_result& part, long most) const;

    bool named_;
    std::vector<point_sum> sums_;
};

// Adds a count to a total of at most most (both counts of one thing, named in the error).
long add_count(long total, long count, long most, const std::string& what);

}  // namespace jt65::sim
