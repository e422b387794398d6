// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string>
#include <vector>

#include "commands.h"
#include "common/bounded_read.h"
#include "common/help.h"
#include "common/result_output.h"
#include "common/usage_error.h"
#include "jt65/diagnostics/printable.h"
#include "jt65/sim/merge.h"

namespace {

using namespace jt65::sim;

// Merges the results of several simulate runs, read from files or standard input, into one result
// and writes it. run_merge checks the options and operands, opens the output files, then reads,
// parses and adds one operand at a time to a result_merger, so the texts are not all held in
// memory together. Failures in reading, parsing or merging become usage_error with the operand or
// the reason in the message. The checks come first because standard input, once read, cannot be
// read again.
constexpr std::array<option_spec, 6> merge_options{{
    {"--help", false, "-h"},
    {"--pool", false},
    result_output_options[0],
    result_output_options[1],
    result_output_options[2],
    result_output_options[3],
}};

constexpr command_syntax merge_syntax{"merge", merge_options, "the result files", true};

bool is_standard_input(std::string_view operand) {
    return operand == "-";
}

// How errors name an operand; the text of the files is made printable where it is shown.
std::string name_of(std::string_view operand) {
    return is_standard_input(operand) ? "standard input" : std::string(operand);
}

// Leaves "standard input" without quotes, so that it cannot be taken for a file of that name.
std::string quoted_name(std::string_view operand) {
    return is_standard_input(operand) ? "standard input" : quote_token(operand);
}

std::string read_operand(std::string_view operand, const lab_io& io) {
    // Two kinds of failure are kept apart: a read_error means the input could not be read, an
    // empty optional means it exceeds MAX_RESULT_BYTES.
    std::optional<std::string> text;
    try {
        text = is_standard_input(operand)
                   ? read_stream_at_most(io.in, MAX_RESULT_BYTES)
                   : read_file_at_most(std::string(operand), MAX_RESULT_BYTES);
    } catch (const read_error& e) {
        throw usage_error("merge: cannot read " + quoted_name(operand) + ": " + e.what());
    }
    if (!text) {
        // The shift by 20 divides by 1048576, which turns bytes into whole MiB: a limit of
        // 67108864 would be shown as 64.
        throw usage_error("merge: " + quoted_name(operand) + " is larger than " +
                          std::to_string(MAX_RESULT_BYTES >> 20) + " MiB, more than any result");
    }
    // The move is needed: *text is the content of an optional, not a local string, so a plain
    // return would copy the whole file.
    return std::move(*text);
}

// Standard input can be read once.
void check_standard_input(const parsed_args& args) {
    const auto& operands = args.operands;
    const auto first = std::find_if(operands.begin(), operands.end(), is_standard_input);
    if (first == operands.end()) return;
    // The search goes on behind the first hit, so a single "-" passes. For operands "a.json - -"
    // starting at argument 2, again has offset 2 and the error names argument 4.
    const auto again = std::find_if(first + 1, operands.end(), is_standard_input);
    if (again != operands.end()) {
        throw usage_error("merge: '-' (argument " +
                          std::to_string(args.first_operand + (again - operands.begin())) +
                          ") reads standard input a second time");
    }
}

simulation_result read_operand_result(std::string_view operand, const lab_io& io) {
    const std::string text = read_operand(operand, io);
    try {
        // Only the parsing is inside the try block; read_operand has already worded its own
        // errors. The reason may quote text from the file, so it is made printable before it
        // reaches a terminal.
        return read_result_json(text);
    } catch (const result_error& e) {
        throw usage_error("merge: " + quoted_name(operand) +
                          " is not a simulate --json result: " + jt65::printable(e.what()));
    }
}

}  // namespace

int run_merge(std::span<char* const> argv, int first, const lab_io& io) {
    const parsed_args args = parse_args(argv, first, merge_syntax);
    // Comes before the other checks, so --help works without any file.
    if (args.has("--help")) {
        io.out << merge_help();
        return 0;
    }
    check_output_options(args, "merge");
    if (args.operands.empty()) throw usage_error("merge: no result files given");
    check_standard_input(args);
    // Before any file is read: the outputs are written only at the end, in new files renamed
    // into place, so --output may name one of the files read.
    result_files files = open_result_files(args, "merge");

    // One file at a time, each checked as it is read and then dropped.
    result_merger merger(args.has("--pool") ? result_merger::way::pool
                                            : result_merger::way::shards);
    // Declared outside the try block because it is written after it; a result_error from adding an
    // operand or from the final result ends the run before anything is written.
    simulation_result merged;
    try {
        // Each operand is added together with its name, so that the merger can say which input an
        // error concerns.
        for (const std::string_view operand : args.operands)
            merger.add(read_operand_result(operand, io), name_of(operand));
        merged = merger.result();
    } catch (const result_error& e) {
        throw usage_error("merge: " + jt65::printable(e.what()));
    }
    // Takes the full command line from argv, options included, as a copy in the header.
    const run_header header{{argv.begin(), argv.end()}, 0, "jt65lab", JT65_VERSION};
    // A false return from write_result becomes FAILURE_STATUS, not an exception, so no usage hint
    // is printed.
    return write_result(merged, args, header, files, io, "merge") ? 0 : FAILURE_STATUS;
}
