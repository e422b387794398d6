// SPDX-License-Identifier: MIT
// The points of results of one simulation added up, every sum checked.
#pragma once

#include <span>

#include "jt65/sim/result.h"

namespace jt65::sim {

// Adds parts[*].points point by point (all parts have the same points, which difference()
// checks). Throws result_error when the words of a point, or of one outcome, add up to more
// than most, or the times to no finite number.
std::vector<point_result> add_points(std::span<const simulation_result> parts, long most);

// Adds a count to a total of at most most (both counts of one thing, named in the error).
long add_count(long total, long count, long most, const std::string& what);

}  // namespace jt65::sim
