// SPDX-License-Identifier: MIT
// jt65lab: the coding chain of the demo as a command-line tool for any message and any damage.
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "commands.h"
#include "help.h"
#include "jt65/message/diagnostics.h"
#include "jt65/rs/diagnostics.h"
#include "options.h"
#include "usage_error.h"

namespace {

constexpr option_spec top_level_options[] = {{"--help", false}};

bool is_command(std::string_view name) {
    return name == "encode" || name == "decode" || name == "simulate" || name == "merge";
}

std::string help_hint(std::span<char* const> argv) {
    if (argv.size() > 1 && is_command(argv[1]))
        return "try 'jt65lab " + std::string(argv[1]) + " --help'";
    return "try 'jt65lab --help'";
}

command_result dispatch(std::span<char* const> argv) {
    const parsed_args args = parse_args(argv, 1, top_level_options, "");
    if (args.has("--help")) return {std::string(general_help())};
    if (args.operands.empty()) throw usage_error("no command given");

    const std::string_view command = args.operands.front();
    if (command == "encode") return run_encode(argv, args.first_operand + 1);
    if (command == "decode") return run_decode(argv, args.first_operand + 1);
    if (command == "simulate") return run_simulate(argv, args.first_operand + 1);
    if (command == "merge") return run_merge(argv, args.first_operand + 1);
    throw usage_error(quote_token(command) + " (argument " + std::to_string(args.first_operand) +
                      ") is not a command; the commands are encode, decode, simulate and merge");
}

bool write_output(const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    // The library's own console lines would corrupt output that other programs parse.
    rs_set_diagnostic_stream(stderr);
    message_set_diagnostic_stream(stderr);

    const std::span<char* const> args(argv, static_cast<std::size_t>(argc));
    try {
        const command_result result = dispatch(args);
        if (!write_output(result.output)) {
            std::fputs("jt65lab: cannot write to standard output\n", stderr);
            return 2;
        }
        return result.status;
    } catch (const usage_error& error) {
        std::fprintf(stderr, "jt65lab: %s; %s\n", error.what(), help_hint(args).c_str());
        return 2;
    }
}
