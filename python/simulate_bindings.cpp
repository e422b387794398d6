// SPDX-License-Identifier: MIT
// Simulations, run with the GIL released. The calling thread only waits while the engine's
// workers run; a few times a second it takes the GIL to let Python handle signals, so that
// Ctrl+C ends the run with what it finished.
#include <pybind11/stl.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include "arrays.h"
#include "bindings.h"
#include "interruptible.h"
#include "jt65/jt65.h"
#include "jt65/receiver/decoder.h"
#include "jt65/sim/channel.h"
#include "jt65/sim/engine.h"
#include "jt65/sim/merge.h"
#include "jt65/sim/receiver_decoders.h"
#include "jt65/sim/report.h"

namespace jt65py {

namespace {

using namespace jt65::sim;

// Turns the arguments of one Python call into a simulation_setup and a run_control, runs the
// engine on a thread of its own with the GIL released, and returns the report as a dict, paired
// with the exception that stopped the run or None. The order of the checks matters: the channel
// decides which impairments, points and decoders are accepted, and the erasures decide which
// points are. A signal and an exception from the progress callback set the same stop flag, and in
// both cases the result is still reported.
std::vector<std::string> names_of(py::handle decoders) {
    // Tested before iterating, because a str is iterable too and would fall apart into single
    // characters.
    if (py::isinstance<py::str>(decoders)) {
        std::vector<std::string> names;
        const std::string list = text_of(decoders, "decoders");
        for (std::size_t start = 0;;) {
            const std::size_t comma = list.find(',', start);
            // Without a further comma, comma is npos and the count is far too large, which substr
            // cuts to the end of the text. "a,b" gives "a" at 0 and then "b" from 2. Empty parts
            // are kept as empty names for decoders_named to judge.
            names.push_back(list.substr(start, comma - start));
            if (comma == std::string::npos) return names;
            start = comma + 1;
        }
    }
    std::vector<std::string> names;
    for (const py::handle name : py::iterable(py::reinterpret_borrow<py::object>(decoders))) {
        if (!py::isinstance<py::str>(name)) throw py::type_error("'decoders' must hold str");
        names.push_back(name.cast<std::string>());
    }
    return names;
}

// None means no decoders and gives an empty list, whereas an iterable that names none is a
// ValueError. The channel is needed because some decoders read tone powers, which not every
// channel measures.
std::vector<decoder> decoders_of(py::handle value, channel_kind channel) {
    if (value.is_none()) return {};
    const std::vector<std::string> names = names_of(value);
    // The views point into the strings of names, so names must stay alive and unchanged while they
    // are in use.
    const std::vector<std::string_view> views(names.begin(), names.end());
    decoder_list list = decoders_named(views, channel);
    const std::string where = argument("decoders") + ": '" + std::string(list.name) + "'";
    switch (list.error) {
        case decoder_list::fault::none:
            break;
        case decoder_list::fault::unknown:
            throw py::value_error(where + " is not a decoder; the decoders are " +
                                  jt65::receiver::decoder_syntax());
        case decoder_list::fault::twice:
            throw py::value_error(where + " is listed twice");
        case decoder_list::fault::needs_powers:
            throw py::value_error(where +
                                  " reads tone powers, which only the snr and noise channels "
                                  "measure");
    }
    if (list.decoders.empty()) throw py::value_error(argument("decoders") + " names no decoder");
    // A member of a local is not moved by a plain return, so the move avoids a copy.
    return std::move(list.decoders);
}

// Reads s.channel and s.erasures, so both must be set before this is called.
std::vector<double> points_of(py::handle value, const simulation_setup& s) {
    if (s.channel == channel_kind::noise) {
        if (!value.is_none()) throw py::value_error("the noise channel takes no points");
        // The noise channel has no axis, but a run goes point by point, so it gets a single 0.0.
        // lab_command leaves this point out again.
        return {0.0};
    }
    if (value.is_none()) throw py::value_error(argument("points") + " are needed on this channel");
    const std::vector<double> values = real_values(value, "points", {ANY}).values;
    if (values.empty()) throw py::value_error(argument("points") + " must not be empty");
    if (values.size() > MAX_POINTS) {
        throw py::value_error(argument("points") + " hold " + std::to_string(values.size()) +
                              "; a run takes at most " + std::to_string(MAX_POINTS));
    }
    std::vector<double> points;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Adding 0.0 turns -0.0 into 0.0, so both zeros make the same point.
        const double x = values[i] + 0.0;
        if (!point_in_range(s.channel, x, s.erasures)) {
            // Only finite values go to shortest_number. nan is tested before the sign, since nan >
            // 0 is false and it would otherwise be shown as -inf.
            const std::string shown = std::isfinite(x) ? shortest_number(x)
                                      : std::isnan(x)  ? "nan"
                                      : x > 0          ? "inf"
                                                       : "-inf";
            throw py::value_error(argument("points") + "[" + std::to_string(i) + "] = " + shown +
                                  " is not a point of the " + std::string(channel_name(s.channel)) +
                                  " channel" + (s.erasures > 0 ? " with its erasures" : ""));
        }
        points.push_back(x);
    }
    return points;
}

std::string comma_list(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items) {
        if (!list.empty()) list += ',';
        list += item;
    }
    return list;
}

// The jt65lab command line that makes the same result.
std::vector<std::string> lab_command(const simulation_setup& s, std::string_view channel,
                                     const std::vector<decoder>& decoders,
                                     const std::optional<std::string>& message, int threads) {
    // The channel option uses the name the caller gave, not s.channel: ebn0 and esn0 share the
    // kind snr, and only the name keeps their axes apart.
    std::vector<std::string> c{"jt65lab", "simulate", concat({"--", channel})};
    if (s.channel != channel_kind::noise) {
        std::vector<std::string> values;
        for (const double x : s.points)
            values.push_back(shortest_number(x));
        c.push_back(comma_list(values));
    }
    const auto option = [&c](std::string name, std::string value) {
        c.push_back(std::move(name));
        c.push_back(std::move(value));
    };
    // Options that are unset, or zero for erasures, are left out of the command.
    if (s.erasures > 0) option("--erasures", std::to_string(s.erasures));
    if (s.impairments.fading) option("--fading", std::string(fading_name(*s.impairments.fading)));
    if (s.impairments.offset) option("--offset", shortest_number(*s.impairments.offset));
    if (s.impairments.carrier) option("--carrier", shortest_number(*s.impairments.carrier));
    if (s.impairments.noise_spread)
        option("--noise-spread", shortest_number(*s.impairments.noise_spread));
    if (!decoders.empty()) {
        std::vector<std::string> names;
        for (const decoder& d : decoders)
            names.push_back(d.name);
        option("--decoder", comma_list(names));
    }
    if (message) option("--message", *message);
    // Trials, seed and threads are written even when the caller left them to their defaults, so
    // the command does not depend on the defaults of jt65lab.
    option("--trials", std::to_string(s.trials));
    if (s.failures) option("--failures", std::to_string(*s.failures));
    option("--seed", std::to_string(s.seed));
    if (s.shard)
        option("--shard", std::to_string(s.shard->index) + "/" + std::to_string(s.shard->count));
    option("--threads", std::to_string(threads));
    c.push_back("--json");
    return c;
}

// Creates Python objects, so the caller must hold the GIL.
py::dict progress_dict(const progress& now) {
    py::dict d;
    d["point_index"] = now.point_index;
    d["point_count"] = now.point_count;
    d["x"] = now.x;
    d["trials_done"] = now.trials_done;
    d["trials_target"] = now.trials_target;
    d["failures"] = now.failures;
    d["seconds"] = now.seconds;
    return d;
}

py::tuple run_simulation(py::handle channel_name, py::handle points, py::handle decoders,
                         py::handle trials, py::handle seed, py::handle threads,
                         py::handle erasures, py::handle failures, py::handle shard,
                         py::handle message, py::handle fading, py::handle offset,
                         py::handle carrier, py::handle noise_spread, py::handle on_progress) {
    const std::string channel = text_of(channel_name, "channel");
    simulation_setup s;
    // The names of an SNR axis are tried first: they share one channel kind and differ only in
    // s.axis. Other names are looked up as channels of their own.
    if (const auto axis = snr_axis_from_name(channel)) {
        s.channel = channel_kind::snr;
        s.axis = *axis;
    } else if (const auto kind = channel_from_name(channel)) {
        s.channel = *kind;
    } else {
        throw py::value_error(argument("channel") + ": '" + channel +
                              "' is not a channel; the channels are errors, zeros, ser, snr, "
                              "esn0, ebn0 and noise");
    }
    // The bounds are checked before the cast, so narrowing to int loses nothing. This comes before
    // points_of, which needs the erasures to judge the points.
    s.erasures = static_cast<int>(whole(erasures, "erasures", 0, MAX_ERASURES));
    if (s.erasures > 0 && s.channel != channel_kind::errors)
        throw py::value_error(argument("erasures") + " apply to the errors channel only");
    s.impairments = impairments_of(fading, offset, carrier, noise_spread, s.channel);
    s.points = points_of(points, s);
    s.trials = static_cast<long>(whole(trials, "trials", 1, MAX_TRIALS));
    if (!failures.is_none())
        s.failures = static_cast<long>(whole(failures, "failures", 1, MAX_TRIALS));
    s.seed = seed_of(seed);
    if (!shard.is_none()) {
        if (s.failures) {
            throw py::value_error(argument("shard") +
                                  " cannot be combined with 'failures': a "
                                  "shard cannot know where the whole run stops");
        }
        if (!py::isinstance<py::sequence>(shard) || py::len(shard) != 2)
            throw py::type_error(argument("shard") + " must be a pair (index, count)");
        const auto pair = py::reinterpret_borrow<py::sequence>(shard);
        // The count is read first although it is second in the pair, because it bounds the index:
        // a count of 4 allows 0..3.
        const long count = static_cast<long>(whole(pair[1], "shard count", 1, MAX_SHARDS));
        const long index = static_cast<long>(whole(pair[0], "shard index", 0, count - 1));
        s.shard = shard_slice{index, count};
    }
    std::optional<std::string> text;
    if (!message.is_none()) {
        // The joined text is kept for the command line, while the engine gets the packed symbols.
        text = message_text(text_of(message, "message"), "message");
        s.message = jt65::pack(*text);
    }

    run_control control;
    // hardware_concurrency returns 0 when the number is unknown, so at least one thread is asked
    // for.
    control.threads = threads.is_none()
                          ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))
                          : static_cast<int>(whole(threads, "threads", 1, MAX_THREADS));
    control.decoders = decoders_of(decoders, s.channel);
    if (!fits_in_result(s.points.size(), control.decoders.size())) {
        throw py::value_error(argument("decoders") + " on every point make more than the " +
                              std::to_string(MAX_RESULT_POINTS) + " points a result holds");
    }
    const std::vector<std::string> command =
        lab_command(s, channel, control.decoders, text, control.threads);

    // Checked before the run starts; otherwise a wrong object would only show up at the first
    // progress report.
    if (!on_progress.is_none() && PyCallable_Check(on_progress.ptr()) == 0)
        throw py::type_error(argument("progress") + " must be callable or None");
    // The engine and the callback use these locals by reference. That holds because
    // run_interruptible joins its thread before it returns or throws.
    std::atomic<bool> stop{false};
    std::optional<py::error_already_set> stopped_by;
    control.stop = &stop;
    if (!on_progress.is_none()) {
        // Called from the running engine, while the calling thread has given up the GIL, so it has
        // to be taken before any Python object is made. Once stop is set, by a signal or by an
        // earlier exception, the callback is skipped.
        control.on_progress = [&](const progress& now) {
            if (stop.load()) return;
            py::gil_scoped_acquire locked;
            try {
                on_progress(progress_dict(now));
            } catch (py::error_already_set& e) {
                // The exception is kept here rather than thrown through the engine; setting stop
                // ends the run, and the caller still gets its result.
                stopped_by = std::move(e);
                stop = true;
            }
        };
    }
    std::optional<py::error_already_set> signal;
    // Used directly, because interruptible would throw the signal's exception and drop the result
    // that is to be returned along with it.
    simulation_result result = run_interruptible(
        stop, [&] { return simulate(s, control); }, signal);
    // When the callback raised and a signal came as well, the callback's exception is the one
    // returned.
    if (!stopped_by && signal) stopped_by = std::move(signal);
    // Works on result in place, so it has to come before json_report reads it.
    list_by_decoder(result);
    const run_header header{command, control.threads, "jt65lab", JT65_VERSION};
    const py::object dict = py::module_::import("json").attr("loads")(json_report(result, header));
    // The exception is returned as an object, not raised, so that the Python side receives it
    // together with the result.
    const py::object error = stopped_by ? stopped_by->value() : py::object(py::none());
    return py::make_tuple(dict, error);
}

}  // namespace

void bind_simulate(py::module_& m) {
    // The handles all have the same type, so the order of these names must match the parameters of
    // run_simulation; a swapped pair would still compile. The last one, progress, is on_progress
    // there.
    m.def("simulate", &run_simulation, py::arg("channel"), py::arg("points") = py::none(),
          py::arg("decoders") = py::none(), py::arg("trials") = 10000, py::arg("seed") = 1,
          py::arg("threads") = py::none(), py::arg("erasures") = 0,
          py::arg("failures") = py::none(), py::arg("shard") = py::none(),
          py::arg("message") = py::none(), py::arg("fading") = py::none(),
          py::arg("offset") = py::none(), py::arg("carrier") = py::none(),
          py::arg("noise_spread") = py::none(), py::arg("progress") = py::none());
}

}  // namespace jt65py
