// SPDX-License-Identifier: MIT
// The one-line progress display of simulate on standard error.
#pragma once

#include "jt65/sim/engine.h"

// Whether to show it: standard error is a terminal and --quiet was not given.
bool progress_wanted(bool quiet);

// Overwrites the line with the state of the running point.
void show_progress(const jt65::sim::progress& now);

// Blanks the line again.
void clear_progress();
