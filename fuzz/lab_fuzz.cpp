// SPDX-License-Identifier: MIT
// jt65lab in process with any arguments and any standard input: it ends with an honest exit
// status, a usage error writes nothing on standard output, what --json or --batch writes is
// valid JSON, and every line on standard error is the tool's own.
#include <algorithm>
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

// An option and its value, written as two arguments or as --name=value.
struct option_at {
    std::string_view name;
    std::string_view value;
};

std::vector<option_at> options_of(const invocation& call) {
    std::vector<option_at> options;
    for (std::size_t i = 1; i < call.args.size(); ++i) {
        const std::string_view arg = call.args[i];
        if (arg == "--") break;
        if (!arg.starts_with("--")) continue;
        const std::size_t equals = arg.find('=');
        if (equals != std::string_view::npos)
            options.push_back({arg.substr(0, equals), arg.substr(equals + 1)});
        else
            options.push_back(
                {arg, i + 1 < call.args.size() ? std::string_view(call.args[i + 1]) : ""});
    }
    return options;
}

// A count written in plain digits, or -1 for anything the tool might read otherwise.
long count_of(std::string_view text) {
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::strtol(std::string(text).c_str(), nullptr, 10);
}

// Decodes one received word costs a decoder at most; -1 for an unknown or long search.
long decodes_of(std::string_view name) {
    if (name == "hard" || name.starts_with("erasures:")) return 1;
    if (name == "sweep") return 26;
    if (name.starts_with("soft:")) return count_of(name.substr(5));
    return -1;
}

// Points of a simulation axis: lone numbers and A..B:STEP ranges, the way the tool counts them.
double points_of(std::string_view list) {
    double points = 0;
    for (bool more = true; more;) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        more = comma != std::string_view::npos;
        list.remove_prefix(more ? comma + 1 : list.size());
        const std::size_t dots = item.find("..");
        if (dots == std::string_view::npos) {
            points += 1;
            continue;
        }
        const std::size_t colon = item.find(':', dots);
        const std::string to(
            item.substr(dots + 2, colon == item.npos ? item.npos : colon - dots - 2));
        const double a = std::strtod(std::string(item.substr(0, dots)).c_str(), nullptr);
        const double b = std::strtod(to.c_str(), nullptr);
        const double step = colon == item.npos
                                ? 1
                                : std::strtod(std::string(item.substr(colon + 1)).c_str(), nullptr);
        // Whatever the tool refuses costs nothing; NaN compares false and lands here too.
        if (!(step > 0) || !(b >= a)) continue;
        points += (b - a) / step + 1;
    }
    return points;
}

// Runs that would take long or write files are left out: a simulation beyond a few dozen
// decodes in all, more than two threads, the soft decoder's long default search, or an output
// file other than the null and the full device.
bool too_costly(const invocation& call) {
    constexpr long MAX_DECODES = 256;
    constexpr long MAX_TRIALS = 16;
    bool simulate = false;
    bool spectrum = false;
    for (std::size_t i = 1; i < call.args.size() && call.args[i] != "--"; ++i) {
        simulate = simulate || call.args[i] == "simulate";
        spectrum = spectrum || call.args[i] == "--spectrum";
    }
    long trials = -1;
    double points = 1;
    long decodes_per_word = -1;
    for (const option_at& o : options_of(call)) {
        if (o.name.starts_with("--plot") || o.name.starts_with("--output")) {
            if (o.value != "/dev/null" && o.value != "/dev/full") return true;
        } else if (o.name == "--threads") {
            if (o.value != "1" && o.value != "2") return true;
        } else if (o.name == "--trials") {
            trials = count_of(o.value);
        } else if (o.name == "--decoder") {
            decodes_per_word = 0;
            std::string_view list = o.value;
            for (bool more = true; more;) {
                const std::size_t comma = list.find(',');
                const long d = decodes_of(list.substr(0, comma));
                if (d < 0 || d > MAX_DECODES) return true;
                decodes_per_word += d;
                more = comma != std::string_view::npos;
                list.remove_prefix(more ? comma + 1 : list.size());
            }
        } else if (o.name == "--errors" || o.name == "--zeros" || o.name == "--ser" ||
                   o.name == "--snr" || o.name == "--esn0" || o.name == "--ebn0") {
            points = std::max(points, points_of(o.value));
        }
    }
    // Without --decoder a spectrum decode runs the long soft search; a simulation the hard one.
    if (decodes_per_word < 0) {
        if (spectrum && !simulate) return true;
        decodes_per_word = 1;
    }
    if (!simulate) return decodes_per_word > MAX_DECODES;
    return trials < 0 || trials > MAX_TRIALS ||
           static_cast<double>(trials) * points * static_cast<double>(decodes_per_word) >
               MAX_DECODES;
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
    // Status 2 is a usage error, which writes nothing, or a failed write of a file, after which
    // everything else has been written.
    if (status == 2 && err.str().find(": cannot write ") == std::string::npos)
        check(out.str().empty());
    // Help and the version are text, whatever options follow them.
    const bool help =
        asked_for(call, "--help") || asked_for(call, "-h") ||
        (call.args.size() > 1 && (call.args[1] == "--version" || call.args[1] == "help"));
    if (status != 2 && !help && (asked_for(call, "--json") || asked_for(call, "--batch")))
        check_json_lines(out.str());
    check_error_lines(err.str());
    return 0;
}
