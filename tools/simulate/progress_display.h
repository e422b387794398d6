// SPDX-License-Identifier: MIT
// The one-line progress display of simulate on standard error.
#pragma once

#include <ostream>

#include "jt65/sim/engine.h"

// Whether to show it: err is the process's standard error, that is a terminal, and --quiet
// was not given.
bool progress_wanted(bool quiet, const std::ostream& err);

// Overwrites the line with the state of the running point.
void show_progress(const jt65::sim::progress& now, std::ostream& err);

// Blanks the line again.
void clear_progress(std::ostream& err);
