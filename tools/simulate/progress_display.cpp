// SPDX-License-Identifier: MIT
#include "simulate/progress_display.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "jt65/sim/report.h"

bool progress_wanted(bool quiet, const std::ostream& err) {
    return !quiet && &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
}

namespace {

// The rate and the time left, once a trial has finished; before that, how long the point has
// run (a long soft search takes minutes per word).
std::string figures(const jt65::sim::progress& now) {
    char text[128];
    if (now.trials_done == 0 || now.seconds <= 0) {
        std::snprintf(text, sizeof text, "none finished after %.0f s", now.seconds);
        return text;
    }
    const double rate = static_cast<double>(now.trials_done) / now.seconds;
    const double left = static_cast<double>(now.trials_target - now.trials_done) / rate;
    std::snprintf(text, sizeof text, "%ld failures, %.0f words/s, at most %.0f s left",
                  now.failures, rate, std::max(left, 0.0));
    return text;
}

}  // namespace

void show_progress(const jt65::sim::progress& now, std::ostream& err) {
    char head[128];
    std::snprintf(head, sizeof head, "point %zu/%zu (%s): %ld/%ld trials, ", now.point_index + 1,
                  now.point_count, jt65::sim::shortest_number(now.x).c_str(), now.trials_done,
                  now.trials_target);
    // \r and a clear to the end of the line: the display never grows a second line.
    err << "\r\033[K" << head << figures(now) << std::flush;
}

void clear_progress(std::ostream& err) {
    err << "\r\033[K" << std::flush;
}
