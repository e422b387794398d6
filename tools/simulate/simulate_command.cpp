// SPDX-License-Identifier: MIT
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "chain/transmit.h"
#include "commands.h"
#include "common/decimal_number.h"
#include "common/decoder_list.h"
#include "common/help.h"
#include "common/impairment_options.h"
#include "common/message_text.h"
#include "common/result_output.h"
#include "common/tokens.h"
#include "common/usage_error.h"
#include "jt65/sim/channel.h"
#include "jt65/sim/engine.h"
#include "jt65/sim/merge.h"
#include "jt65/sim/theory.h"
#include "jt65/tools/jt65lab.h"
#include "simulate/point_list.h"
#include "simulate/progress_display.h"

namespace {

using namespace jt65::sim;

// Runs the simulate command from its arguments to its exit status. run_simulate parses the
// arguments, setup_of turns them into a simulation_setup, and the engine runs that under a
// run_control carrying threads, decoders, progress and the stop request. The result is then
// written with a header that holds the command line. Options are checked before the engine starts,
// and a bad one ends the command with usage_error. The channel is settled first, because erasures,
// impairments, points and decoders are read with it in hand.
constexpr std::array<option_spec, 17> simulate_own_options{{
    {"--errors", true},
    {"--zeros", true},
    {"--ser", true},
    {"--snr", true},
    {"--esn0", true},
    {"--ebn0", true},
    {"--noise", false},
    {"--decoder", true},
    {"--erasures", true},
    {"--message", true},
    {"--trials", true},
    {"--failures", true},
    {"--seed", true},
    {"--threads", true},
    {"--shard", true},
    {"--quiet", false},
    {"--help", false, "-h"},
}};

constexpr auto simulate_options =
    joined_options(simulate_own_options, impairment_options, result_output_options);

constexpr command_syntax simulate_syntax{"simulate", simulate_options, "nothing", false,
                                         false,      "--message"};

// The last two are the snr channel with its points in another quantity.
constexpr std::array<std::string_view, 7> channel_options{"--errors", "--zeros", "--ser",  "--snr",
                                                          "--esn0",   "--ebn0",  "--noise"};

std::string where(const option_value& option) {
    return "simulate: " + std::string(option.name) + " (argument " +
           std::to_string(option.value_index) + ")";
}

// A whole number first..last; seeds take the full 64-bit range.
unsigned long long whole_number(std::string_view token, const option_value& option,
                                unsigned long long first, unsigned long long last) {
    unsigned long long value = 0;
    // An empty token skips the loop, so it must start out invalid.
    bool valid = !token.empty();
    for (const char c : token) {
        // With last 63, the 3 of 63 passes since 6 <= (63 - 3) / 10, and the 4 of 64 fails since
        // (63 - 4) / 10 is 5.
        const auto digit = static_cast<unsigned long long>(c - '0');
        // value * 10 + digit > last, tested without overflowing.
        valid = valid && c >= '0' && c <= '9' && value <= (last - digit) / 10;
        if (!valid) break;
        value = value * 10 + digit;
    }
    // Text from plus_sign_text, when there is any, replaces the general message below.
    if (const std::string sign = valid ? "" : plus_sign_text(token); !sign.empty())
        throw usage_error(where(option) + ": " + sign);
    if (!valid || value < first) {
        throw usage_error(where(option) + ": " + quote_token(token) + " is not a whole number " +
                          std::to_string(first) + ".." + std::to_string(last));
    }
    return value;
}

// Tries the channel names in table order and keeps the one given. Of two, the one typed later is
// refused, whatever their order in the table: --snr 3 --errors 5 blames --errors.
const option_value& channel_option(const parsed_args& args) {
    const option_value* chosen = nullptr;
    for (const std::string_view name : channel_options) {
        const option_value* o = args.find(name);
        if (o == nullptr) continue;
        if (chosen != nullptr) {
            const option_value* later = o->index > chosen->index ? o : chosen;
            const option_value* earlier = later == o ? chosen : o;
            throw usage_error("simulate: " + quote_token(later->name) + " (argument " +
                              std::to_string(later->index) + ") cannot be combined with " +
                              std::string(earlier->name) + "; one channel per run");
        }
        chosen = o;
    }
    if (chosen == nullptr) {
        throw usage_error(
            "simulate: no channel given; use one of --errors, --zeros, --ser, --snr, --esn0, "
            "--ebn0, --noise");
    }
    return *chosen;
}

// The sim library decides what a point is; this only says why one is not.
void check_point(channel_kind channel, double x, int erasures, const option_value& option) {
    if (point_in_range(channel, x, erasures)) return;
    const std::string shown = quote_token(typed_point(option, x));
    switch (channel) {
        case channel_kind::errors:
        case channel_kind::zeros:
            // Tried again without erasures: a count accepted alone fails only through the sum, as
            // 60 errors with 10 erasures would make 70.
            if (point_in_range(channel, x, 0)) {
                throw usage_error(where(option) + ": " + shown + " errors and " +
                                  std::to_string(erasures) + " erasures exceed the 63 symbols");
            }
            throw usage_error(where(option) + ": " + shown + " is not a symbol count 0..63");
        case channel_kind::ser:
            throw usage_error(where(option) + ": " + shown + " is not a probability 0..1");
        case channel_kind::snr:
            throw usage_error(where(option) + ": " + shown + " dB is out of range -1000..1000");
        // A noise run has one fixed point that was not typed, so there is no text to complain
        // about.
        case channel_kind::noise:
            break;
    }
}

// The channel is tested before the value is read, so --erasures on another channel is refused
// whatever its value.
int erasures_of(const parsed_args& args, channel_kind channel) {
    const option_value* o = args.find("--erasures");
    if (o == nullptr) return 0;
    if (channel != channel_kind::errors) {
        throw usage_error(where(*o) + " applies to --errors only");
    }
    return static_cast<int>(whole_number(o->value, *o, 0, MAX_ERASURES));
}

// Reads K/N, so 2/8 gives index 2 and count 8. The cut is at the first slash; a second one stays
// in the count and fails as a whole number. The index is first held only to MAX_SHARDS, so that
// 8/8 gets the clearer message about K.
shard_slice shard_of(const option_value& o) {
    const auto slash = o.value.find('/');
    if (slash == std::string_view::npos) {
        throw usage_error(where(o) + ": " + quote_token(o.value) + " is not K/N");
    }
    const auto count = static_cast<long>(whole_number(o.value.substr(slash + 1), o, 1, MAX_SHARDS));
    const auto index = static_cast<long>(whole_number(o.value.substr(0, slash), o, 0, MAX_SHARDS));
    if (index >= count) {
        throw usage_error(where(o) + ": shard " + quote_token(o.value) +
                          " does not exist; K counts from 0 to N-1");
    }
    return {index, count};
}

// Order matters: the channel comes before what depends on it, and --failures before --shard, which
// tests whether it was set. A trial limit, seed, shard or message not given leaves its field as
// simulation_setup initializes it.
simulation_setup setup_of(const parsed_args& args) {
    simulation_setup s;
    const option_value& channel = channel_option(args);
    if (const auto axis = snr_axis_from_name(channel.name.substr(2))) {
        s.channel = channel_kind::snr;
        s.axis = *axis;
    } else {
        // The dereference counts on channel_from_name knowing the remaining names in
        // channel_options, so a new channel option must be known to it or to snr_axis_from_name.
        s.channel = *channel_from_name(channel.name.substr(2));
    }
    s.erasures = erasures_of(args, s.channel);
    s.impairments = impairments_of(args, "simulate", s.channel);
    // Noise-only trials are one point without a value.
    s.points =
        s.channel == channel_kind::noise ? std::vector<double>{0.0} : parse_point_list(channel);
    // The whole list is checked before a trial runs, so a bad last point costs no earlier work.
    for (const double x : s.points)
        check_point(s.channel, x, s.erasures, channel);
    if (const option_value* o = args.find("--trials"))
        s.trials = static_cast<long>(whole_number(o->value, *o, 1, MAX_TRIALS));
    if (const option_value* o = args.find("--failures"))
        s.failures = static_cast<long>(whole_number(o->value, *o, 1, MAX_TRIALS));
    if (const option_value* o = args.find("--seed")) s.seed = whole_number(o->value, *o, 0, ~0ull);
    if (const option_value* o = args.find("--shard")) {
        if (s.failures) {
            throw usage_error(where(*o) +
                              " cannot be combined with --failures: a shard cannot "
                              "know where the whole run stops");
        }
        s.shard = shard_of(*o);
    }
    if (const option_value* o = args.find("--message")) {
        // The option has a single value, so it goes in as a list of one word whose argument number
        // is value_index.
        const std::string_view words[] = {o->value};
        s.message = transmit(join_message_words(words, o->value_index, "simulate")).packed;
    }
    return s;
}

int threads_of(const parsed_args& args) {
    if (const option_value* o = args.find("--threads"))
        return static_cast<int>(whole_number(o->value, *o, 1, MAX_THREADS));
    // hardware_concurrency returns 0 when the count is unknown, and the run needs at least one
    // thread.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The caller's stop request reaches the engine while it runs, and only then.
simulation_result simulate_until_stopped(const simulation_setup& setup, run_control control,
                                         lab_stop* stop) {
    if (stop == nullptr) return simulate(setup, control);
    struct accepting {
        lab_stop& request;
        explicit accepting(lab_stop& r) : request(r) { request.accepting = true; }
        // The destructor clears the flag when simulate throws as well as when it returns, so
        // accepting is not left set after the run.
        ~accepting() { request.accepting = false; }
    } const scope(*stop);
    control.stop = &stop->requested;
    return simulate(setup, control);
}

simulation_result run_or_explain(const simulation_setup& setup, const run_control& control,
                                 lab_stop* stop) {
    // Only run_error gets the advice about threads; other exceptions pass through unchanged.
    try {
        return simulate_until_stopped(setup, control, stop);
    } catch (const run_error& e) {
        throw std::runtime_error("simulate: " + std::string(e.what()) + "; try fewer --threads");
    }
}

}  // namespace

// Returns 0 for help and for a run that reached its end, FAILURE_STATUS when write_result reports
// failure, and a status of its own for an interrupted run. Usage errors leave as exceptions.
int run_simulate(std::span<char* const> argv, int first, const lab_io& io) {
    const parsed_args args = parse_args(argv, first, simulate_syntax);
    if (args.has("--help")) {
        io.out << simulate_help();
        return 0;
    }
    if (!args.operands.empty()) {
        throw usage_error("simulate: " + quote_token(args.operands.front()) + " (argument " +
                          std::to_string(args.first_operand) + ") is not an option");
    }
    check_output_options(args, "simulate");
    const simulation_setup setup = setup_of(args);

    run_control control;
    control.threads = threads_of(args);
    if (const option_value* o = args.find("--decoder")) {
        // Read after the setup, as the list is parsed for its channel and its size is checked
        // together with the number of points.
        control.decoders = parse_decoder_list(*o, setup.channel);
        // merge reads no larger result.
        if (!jt65::sim::fits_in_result(setup.points.size(), control.decoders.size())) {
            throw usage_error(
                where(*o) + ": " + std::to_string(control.decoders.size()) + " decoders on " +
                std::to_string(setup.points.size()) + " points make more than the " +
                std::to_string(jt65::sim::MAX_RESULT_POINTS) + " points a result holds");
        }
    }
    // Called before the run, so that an error from it comes before the trials and not after them.
    result_files files = open_result_files(args, "simulate");
    const bool show = progress_wanted(args.has("--quiet"), io.err);
    if (show) control.on_progress = [&io](const progress& now) { show_progress(now, io.err); };
    simulation_result result = run_or_explain(setup, control, io.stop);
    jt65::sim::list_by_decoder(result);
    // The display is cleared before the result is written, or the text would start on its line
    // when both go to one terminal.
    if (show) clear_progress(io.err);

    const run_header header{{argv.begin(), argv.end()}, control.threads, "jt65lab", JT65_VERSION};
    // An interrupted run is written too, and a failed write outranks the interruption in the
    // status.
    if (!write_result(result, args, header, files, io, "simulate")) return FAILURE_STATUS;
    if (!result.interrupted) return 0;
    const int signal = io.stop != nullptr ? io.stop->signal.load() : 0;
    // Follows the shell's convention for an end by signal: signal 2 gives 130. Without a signal
    // number the status is INTERRUPTED_STATUS.
    return signal > 0 ? 128 + signal : INTERRUPTED_STATUS;
}
