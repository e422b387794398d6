// SPDX-License-Identifier: MIT
#include "progress_display.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "jt65/sim/report.h"

// Shows the state of a running point on one terminal line overwritten in place, and only when err
// is std::cerr itself, since isatty tests the process's descriptor and not the stream passed in.
bool progress_wanted(bool quiet, const std::ostream& err) {
    return !quiet && &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
}

void show_progress(const jt65::sim::progress& now, std::ostream& err) {
    // 300 of 1000 trials in 6 s are 50 words/s with 14 s left. Before time has passed both figures
    // are 0, which avoids dividing by zero.
    const double rate = now.seconds > 0 ? static_cast<double>(now.trials_done) / now.seconds : 0;
    const double left =
        rate > 0 ? static_cast<double>(now.trials_target - now.trials_done) / rate : 0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "point %zu/%zu (%s): %ld/%ld trials, %ld failures, %.0f words/s, "
                  "at most %.0f s left",
                  now.point_index + 1, now.point_count, jt65::sim::shortest_number(now.x).c_str(),
                  now.trials_done, now.trials_target, now.failures, rate, std::max(left, 0.0));
    // \r and a clear to the end of the line: the display never grows a second line.
    err << "\r\033[K" << line << std::flush;
}

void clear_progress(std::ostream& err) {
    err << "\r\033[K" << std::flush;
}
