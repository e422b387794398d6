// SPDX-License-Identifier: MIT
#include "progress_display.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "jt65/sim/report.h"

bool progress_wanted(bool quiet) {
    return !quiet && ::isatty(STDERR_FILENO) == 1;
}

void show_progress(const jt65::sim::progress& now) {
    const double rate = now.seconds > 0 ? static_cast<double>(now.trials_done) / now.seconds : 0;
    const double left =
        rate > 0 ? static_cast<double>(now.trials_target - now.trials_done) / rate : 0;
    // \r and a clear to the end of the line: the display never grows a second line.
    std::fprintf(stderr,
                 "\r\033[Kpoint %zu/%zu (%s): %ld/%ld trials, %ld failures, %.0f words/s, "
                 "at most %.0f s left",
                 now.point_index + 1, now.point_count, jt65::sim::shortest_number(now.x).c_str(),
                 now.trials_done, now.trials_target, now.failures, rate, std::max(left, 0.0));
    std::fflush(stderr);
}

void clear_progress() {
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
}
