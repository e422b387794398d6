// SPDX-License-Identifier: MIT
// The whole jt65lab run as a function, so that it also runs inside another program.
#pragma once

#include <istream>
#include <ostream>

// Runs jt65lab with argv[0..argc) reading in, writing out and err; returns the exit status
// (0 success, 1 a word or batch line that failed, 2 a usage or input error or failed output).
// The library's own console lines are silenced meanwhile.
int run_jt65lab(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
