// SPDX-License-Identifier: MIT
// Writers of a simulation result: a table for people, CSV and JSON for programs, an SVG plot.
#pragma once

#include <string>
#include <vector>

#include "jt65/sim/result.h"

namespace jt65::sim {

// What the output says about the run beyond the setup.
struct run_header {
    std::vector<std::string> command;  // the arguments as run, the program first
    int threads = 0;                   // 0: not shown (a merge)
    std::string program;               // "jt65lab"
    std::string version;               // "2.01"
};

// "#" lines with the command, setup and run, then one aligned row per point and decoder: the
// point, trials, decoded, failed, wrong, wer with its 95 % Wilson interval, theory, ser, ber,
// words/s.
std::string table_report(const simulation_result& result, const run_header& header);

// The table's columns with one header line; an empty field where there is no theory, or no
// count of symbol or bit errors (a result of an older jt65lab).
std::string csv_report(const simulation_result& result);

// One JSON object on one line, beginning with the version and the command. Apart from those
// and words_per_second it depends only on the setup.
std::string json_report(const simulation_result& result, const run_header& header);

// The word error rate against the point on a logarithmic axis: each series' measured points
// joined by lines, with their 95 % intervals, a point without failures as its upper bound, and
// the theory as a line; standalone SVG 1.1.
std::string svg_plot(const simulation_result& result);

// The seed of a run, or the seeds of a pooled result: "5", "1,2".
std::string seed_text(const simulation_setup& setup);

// The shortest decimal text that reads back as the same double ("0.3", "25", "1e-07").
std::string shortest_number(double value);

}  // namespace jt65::sim
