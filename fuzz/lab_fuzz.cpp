// SPDX-License-Identifier: MIT
// jt65lab in process with any arguments and any standard input: it ends with an honest exit
// status, a usage error writes nothing on standard output, what --json or --batch writes is
// valid JSON, and every line on standard error is the tool's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "jt65/tools/jt65lab.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Layout: the arguments, each ended by a NUL byte, up to an empty argument; the rest of the
// input is standard input.
struct invocation {
    std::vector<std::string> args{"jt65lab"};
    std::string input;
};

invocation split(std::string_view bytes) {
    invocation call;
    constexpr std::size_t MAX_ARGS = 16;
    while (call.args.size() <= MAX_ARGS) {
        const std::size_t end = bytes.find('\0');
        if (end == std::string_view::npos || end == 0) {
            if (end == 0) bytes.remove_prefix(1);
            break;
        }
        call.args.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    call.input = bytes;
    return call;
}

bool asked_for(const invocation& call, std::string_view option) {
    for (std::size_t i = 1; i < call.args.size(); ++i) {
        if (call.args[i] == "--") return false;
        if (call.args[i] == option) return true;
    }
    return false;
}

// Runs that would take long or write files are left out: a simulation beyond a few dozen
// words, on more than two threads, with a searching decoder, or with a plot or output file.
bool too_costly(const invocation& call) {
    bool simulate = false;
    long trials = -1;
    for (std::size_t i = 1; i < call.args.size(); ++i) {
        const std::string& arg = call.args[i];
        if (arg == "simulate") simulate = true;
        if (arg.starts_with("--plot") || arg.starts_with("--output") ||
            arg.find("soft") != std::string::npos || arg.find("sweep") != std::string::npos)
            return true;
        if ((arg == "--trials" || arg == "--threads") && i + 1 < call.args.size()) {
            const long value = std::strtol(call.args[i + 1].c_str(), nullptr, 10);
            if (arg == "--threads" && value > 2) return true;
            if (arg == "--trials") trials = value;
        }
    }
    return simulate && (trials < 0 || trials > 64);
}

void check_json_lines(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        check(nlohmann::json::accept(line));
}

void check_error_lines(const std::string& err) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        check(line.starts_with("jt65lab: "));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    invocation call = split({reinterpret_cast<const char*>(data), size});
    if (too_costly(call)) return 0;
    std::vector<char*> argv;
    for (auto& arg : call.args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::istringstream in(call.input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_jt65lab(static_cast<int>(call.args.size()), argv.data(), in, out, err);

    check(status >= 0 && status <= 2);
    if (status == 2) check(out.str().empty());
    // Help and the version are text, whatever options follow them.
    const bool help =
        asked_for(call, "--help") || asked_for(call, "-h") ||
        (call.args.size() > 1 && (call.args[1] == "--version" || call.args[1] == "help"));
    if (status != 2 && !help && (asked_for(call, "--json") || asked_for(call, "--batch")))
        check_json_lines(out.str());
    check_error_lines(err.str());
    return 0;
}
