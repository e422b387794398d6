// SPDX-License-Identifier: MIT
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "help.h"
#include "jt65/sim/merge.h"
#include "result_output.h"
#include "usage_error.h"

namespace {

using namespace jt65::sim;

// Reads the JSON results of all shards of a simulation, merges them and writes the combined
// result. run_merge loads every operand through read_file and read_result_json before merge_shards
// sees them, so an unreadable file stops the run before any output file is opened. Errors in a
// file's content or between files are rethrown as usage_error.
constexpr std::array<option_spec, 5> merge_options{{
    {"--help", false, "-h"},
    result_output_options[0],
    result_output_options[1],
    result_output_options[2],
    result_output_options[3],
}};

constexpr command_syntax merge_syntax{"merge", merge_options, "the result files", true};

std::string read_file(const std::string& path) {
    // Binary mode keeps the bytes as they are, without translation of line ends. A file that
    // cannot be opened leaves the stream failed, which the test below reports.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) throw usage_error("merge: cannot read " + quote_token(path));
    return text.str();
}

}  // namespace

int run_merge(std::span<char* const> argv, int first, const lab_io& io) {
    const parsed_args args = parse_args(argv, first, merge_syntax);
    if (args.has("--help")) {
        io.out << merge_help();
        return 0;
    }
    check_output_options(args, "merge");
    if (args.operands.empty()) throw usage_error("merge: no result files given");

    std::vector<simulation_result> shards;
    // Runs parallel to shards: names[i] is the file that shards[i] came from, and merge_shards
    // gets both.
    std::vector<std::string> names;
    for (const std::string_view operand : args.operands) {
        // Stored before reading, because read_file takes a std::string and the operand is only a
        // view.
        names.emplace_back(operand);
        try {
            shards.push_back(read_result_json(read_file(names.back())));
        } catch (const result_error& e) {
            throw usage_error("merge: " + quote_token(operand) +
                              " is not a simulate --json "
                              "result: " +
                              e.what());
        }
    }
    simulation_result merged;
    try {
        merged = merge_shards(shards, names);
    } catch (const result_error& e) {
        throw usage_error(std::string("merge: ") + e.what());
    }
    // Rebuilt from the file names alone: two files give "jt65lab merge a.json b.json", without the
    // options that were used.
    std::string command = "jt65lab merge";
    for (const std::string& name : names)
        command += " " + name;
    // Only now: --output may name one of the files just read.
    result_files files = open_result_files(args, "merge");
    const run_header header{command, 0, std::string("jt65lab ") + JT65_VERSION};
    return write_result(merged, args, header, files, io, "merge") ? 0 : FAILURE_STATUS;
}
