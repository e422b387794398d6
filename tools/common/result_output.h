// SPDX-License-Identifier: MIT
// The output options simulate and merge share: the table, --csv, --json, --plot FILE and
// --output FILE.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "commands.h"
#include "common/options.h"
#include "common/output_file.h"
#include "jt65/sim/report.h"

inline constexpr std::array<option_spec, 4> result_output_options{{
    {"--csv", false},
    {"--json", false},
    {"--plot", true},
    {"--output", true},
}};

// Throws usage_error when --csv and --json are both given; context is the command.
void check_output_options(const parsed_args& args, const std::string& context);

// The files of --output and --plot, opened before the work that fills them.
struct result_files {
    std::optional<output_file> output;
    std::optional<output_file> plot;
};

// Throws usage_error when one of them cannot be opened for writing.
result_files open_result_files(const parsed_args& args, const std::string& context);

// Writes the plot, and the result in the chosen format to --output or else standard output.
// One that fails keeps none of the others from being written: it is one line on standard
// error, with the file and the system's reason. Returns whether every file was written.
bool write_result(const jt65::sim::simulation_result& result, const parsed_args& args,
                  const jt65::sim::run_header& header, result_files& files, const lab_io& io,
                  const std::string& context);
