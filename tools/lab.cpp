// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "commands.h"
#include "common/help.h"
#include "common/options.h"
#include "common/suggest.h"
#include "common/usage_error.h"
#include "jt65/tools/jt65lab.h"

namespace {

// Runs one jt65lab command line from its arguments to an exit status. run_jt65lab bundles the
// streams and the stop request into a lab_io and calls dispatch, which parses the top-level
// options and hands argv, with the index after the command name, to that command's function.
// Errors travel up as exceptions and are turned into one line on the error stream and status 2 in
// a single place. Output is flushed before the status is returned, so a failed write can still
// change it.
constexpr option_spec top_level_options[] = {{"--help", false, "-h"}, {"--version", false}};
constexpr command_syntax top_level_syntax{"", top_level_options, "the command", false, true};

// "help" is left out because these names serve hints of the form 'jt65lab NAME --help' and error
// prefixes; an error in "jt65lab help foo" is answered with the general hint.
constexpr std::string_view commands[] = {"encode", "decode", "simulate", "merge"};

bool is_command(std::string_view name) {
    return std::find(std::begin(commands), std::end(commands), name) != std::end(commands);
}

// "'X' (argument N) is not a command", with the command it most likely misspells.
std::string not_a_command(std::string_view word, int index) {
    std::string message =
        quote_token(word) + " (argument " + std::to_string(index) + ") is not a command";
    // "help" is a candidate here, so that a misspelling of it can be suggested too.
    constexpr std::string_view with_help[] = {"encode", "decode", "simulate", "merge", "help"};
    // No suggestion is added when closest_word finds nothing; the list of commands ends the
    // message either way.
    if (const auto meant = closest_word(word, with_help))
        message += " (did you mean " + quote_token(*meant) + "?)";
    return message + "; the commands are encode, decode, simulate and merge";
}

std::string help_hint(std::span<char* const> argv) {
    // Looks only at the first argument. Size 1 means the program name alone, so argv[1] must not
    // be read before this test.
    if (argv.size() > 1 && is_command(argv[1]))
        return "try 'jt65lab " + std::string(argv[1]) + " --help'";
    return "try 'jt65lab --help'";
}

// "encode: " and the like, for an error that did not come with its command's name.
std::string command_prefix(std::span<char* const> argv) {
    return argv.size() > 1 && is_command(argv[1]) ? std::string(argv[1]) + ": " : "";
}

// "jt65lab help [COMMAND]".
int run_help(std::span<const std::string_view> topics, int first, const lab_io& io) {
    // The index first belongs to topics[0]. For "jt65lab help encode decode" it is 2, so the
    // surplus "decode" is reported as argument 3.
    if (topics.empty()) {
        io.out << general_help();
    } else if (topics.size() > 1) {
        throw usage_error("help: " + quote_token(topics[1]) + " (argument " +
                          std::to_string(first + 1) + ") is one topic too many");
    } else if (const auto text = command_help(topics[0])) {
        io.out << *text;
    } else {
        throw usage_error("help: " + not_a_command(topics[0], first));
    }
    return 0;
}

int dispatch(std::span<char* const> argv, const lab_io& io) {
    const parsed_args args = parse_args(argv, 1, top_level_syntax);
    // With no topics the index is not used, so 0 will do.
    if (args.has("--help")) return run_help({}, 0, io);
    if (args.has("--version")) {
        io.out << version_text();
        return 0;
    }
    if (args.operands.empty()) throw usage_error("no command given");

    const std::string_view command = args.operands.front();
    // Commands parse argv again from here. In "jt65lab encode --json CQ" the command is argument
    // 1, so run_encode starts at 2 and its errors still count from the start of the command line.
    const int next = args.first_operand + 1;
    if (command == "encode") return run_encode(argv, next, io);
    if (command == "decode") return run_decode(argv, next, io);
    if (command == "simulate") return run_simulate(argv, next, io);
    if (command == "merge") return run_merge(argv, next, io);
    // The first operand is the word "help" itself, so it is dropped and the remaining operands are
    // the topics.
    if (command == "help") return run_help(std::span(args.operands).subspan(1), next, io);
    throw usage_error(not_a_command(command, args.first_operand));
}

}  // namespace

void lab_io::note(std::string_view text) const {
    err << "jt65lab: note: " << text << '\n';
}

int run_jt65lab(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err,
                lab_stop* stop) {
    const std::span<char* const> args(argv, static_cast<std::size_t>(argc));
    const lab_io io{in, out, err, stop};
    try {
        const int status = dispatch(args, io);
        // Cleared so that an error left over from earlier work is not given as the reason. If the
        // stream fails without setting errno, the message appears without a cause.
        errno = 0;
        if (!out.flush()) {
            const int error = errno;
            err << "jt65lab: cannot write to standard output"
                << (error != 0 ? ": " + std::generic_category().message(error) : "") << '\n';
            // Replaces the command's own status: a result that did not reach the output does not
            // count as success.
            return 2;
        }
        return status;
    } catch (const usage_error& error) {
        err << "jt65lab: " << error.what() << "; " << help_hint(args) << '\n';
        return 2;
    } catch (const std::bad_alloc&) {
        err << "jt65lab: " << command_prefix(args) << "not enough memory\n";
        return 2;
    } catch (const std::exception& error) {
        err << "jt65lab: " << error.what() << '\n';
        return 2;
    }
}
