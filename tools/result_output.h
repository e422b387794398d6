// SPDX-License-Identifier: MIT
// The output options simulate and merge share: the table, --csv, --json and --plot FILE.
#pragma once

#include <array>
#include <string>

#include "jt65/sim/report.h"
#include "options.h"

inline constexpr std::array<option_spec, 3> result_output_options{{
    {"--csv", false},
    {"--json", false},
    {"--plot", true},
}};

// Throws usage_error when --csv and --json are both given; context is the command.
void check_output_options(const parsed_args& args, const std::string& context);

// Writes the plot when --plot asks for it (usage_error when the file cannot be written) and
// returns the text for standard output in the chosen format.
std::string render_result(const jt65::sim::simulation_result& result, const parsed_args& args,
                          const jt65::sim::run_header& header, const std::string& context);
