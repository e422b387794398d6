// SPDX-License-Identifier: MIT
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "jt65/sim/merge.h"
#include "jt65/sim/report.h"

namespace jt65::sim {

namespace {

using nlohmann::json;

const json& field(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key))
        throw result_error(std::string("no \"") + key + "\"");
    return object.at(key);
}

// Counts beyond any real run are refused, so that adding them up cannot overflow.
long count_field(const json& object, const char* key, long most = MAX_RESULT_COUNT) {
    const json& value = field(object, key);
    // Read as unsigned where it is one: 2^64 - 1 must not pass for -1.
    const bool in_range = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(most)
                          : value.is_number_integer()
                              ? value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= most
                              : false;
    if (!in_range)
        throw result_error(std::string("\"") + key + "\" is not a count 0.." +
                           std::to_string(most));
    return static_cast<long>(value.get<std::int64_t>());
}

double number_field(const json& object, const char* key) {
    const json& value = field(object, key);
    if (!value.is_number()) throw result_error(std::string("\"") + key + "\" is not a number");
    return value.get<double>();
}

// An impairment member: absent or null when unused, else a value that passes in_range.
std::optional<double> impairment_number(const json& object, const char* key,
                                        const value_range& range) {
    if (!object.contains(key) || object.at(key).is_null()) return std::nullopt;
    const json& value = object.at(key);
    if (!value.is_number() || !range.contains(value.get<double>()))
        throw result_error(std::string("\"") + key + "\" is not " + range_text(range));
    return value.get<double>();
}

// Results written before impairments existed have none.
channel_impairments read_impairments(const json& j) {
    channel_impairments i;
    if (!j.contains("impairments")) return i;
    const json& object = j.at("impairments");
    if (!object.is_object()) throw result_error("\"impairments\" is not an object");
    if (object.contains("fading") && !object.at("fading").is_null()) {
        const json& fading = object.at("fading");
        i.fading = fading.is_string() ? fading_from_name(fading.get<std::string>()) : std::nullopt;
        if (!i.fading) throw result_error("\"fading\" is not a fading model");
    }
    i.offset = impairment_number(object, "offset", OFFSET_RANGE);
    i.carrier = impairment_number(object, "carrier", CARRIER_RANGE);
    i.noise_spread = impairment_number(object, "noise_spread", NOISE_SPREAD_RANGE);
    return i;
}

// The time of a point from its rate: 0 means it was not timed.
double point_seconds(const json& p, long trials) {
    const double rate = number_field(p, "words_per_second");
    if (!(rate >= 0)) throw result_error("\"words_per_second\" is negative");
    const double seconds = rate > 0 ? static_cast<double>(trials) / rate : 0.0;
    if (!std::isfinite(seconds))
        throw result_error("\"words_per_second\" " + shortest_number(rate) + " makes the time of " +
                           std::to_string(trials) + " words endless");
    return seconds;
}

point_result read_point(const json& p, long most_trials, bool& named) {
    point_result out;
    // Noise-only trials carry "x":null.
    out.x = field(p, "x").is_null() ? 0.0 : number_field(p, "x");
    named = p.contains("decoder");
    if (named) {
        if (!p.at("decoder").is_string()) throw result_error("\"decoder\" is not a name");
        out.decoder = p.at("decoder").get<std::string>();
    }
    out.trials = count_field(p, "trials", most_trials);
    out.decoded = count_field(p, "decoded");
    out.failed = count_field(p, "failed");
    out.wrong = count_field(p, "wrong");
    if (out.decoded + out.failed + out.wrong != out.trials)
        throw result_error("the outcomes of point " + shortest_number(out.x) +
                           " do not add up to its trials");
    out.seconds = point_seconds(p, out.trials);
    return out;
}

// A single "seed", or "seed":null and the "seeds" of a pooled result, two or more, different.
void read_seeds(const json& j, simulation_setup& s) {
    const json& seed = field(j, "seed");
    if (seed.is_number_unsigned()) {
        if (j.contains("seeds")) throw result_error("\"seeds\" with a \"seed\"");
        s.seed = seed.get<std::uint64_t>();
        return;
    }
    if (!seed.is_null()) throw result_error("\"seed\" is not a seed");
    const json& seeds = field(j, "seeds");
    if (!seeds.is_array() || seeds.size() < 2)
        throw result_error("\"seeds\" is not a list of two or more seeds");
    for (const json& one : seeds) {
        if (!one.is_number_unsigned()) throw result_error("\"seeds\" holds no seed");
        const auto value = one.get<std::uint64_t>();
        if (std::ranges::find(s.pooled_seeds, value) != s.pooled_seeds.end())
            throw result_error("\"seeds\" holds " + std::to_string(value) + " twice");
        s.pooled_seeds.push_back(value);
    }
    s.seed = s.pooled_seeds.front();
}

// [K,N], 0 <= K < N, both within a long.
std::optional<shard_slice> read_shard(const json& shard) {
    if (shard.is_null()) return std::nullopt;
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<long>::max());
    const auto whole = [&](const json& v) {
        return v.is_number_unsigned() && v.get<std::uint64_t>() <= most;
    };
    if (!shard.is_array() || shard.size() != 2 || !whole(shard[0]) || !whole(shard[1]) ||
        shard[0].get<std::uint64_t>() >= shard[1].get<std::uint64_t>())
        throw result_error("\"shard\" is not [K,N] with 0 <= K < N");
    return shard_slice{shard[0].get<long>(), shard[1].get<long>()};
}

// Absent or null: random messages.
std::optional<std::array<int, 12>> read_message(const json& j) {
    if (!j.contains("message") || j.at("message").is_null()) return std::nullopt;
    const json& message = j.at("message");
    std::array<int, 12> symbols{};
    if (!message.is_array() || message.size() != symbols.size())
        throw result_error("\"message\" is not 12 symbols 0..63");
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const json& symbol = message[i];
        if (!symbol.is_number_unsigned() || symbol.get<std::uint64_t>() > 63)
            throw result_error("\"message\" is not 12 symbols 0..63");
        symbols[i] = static_cast<int>(symbol.get<std::uint64_t>());
    }
    return symbols;
}

simulation_setup read_setup(const json& j) {
    simulation_setup s;
    const json& channel = field(j, "channel");
    const auto kind =
        channel.is_string() ? channel_from_name(channel.get<std::string>()) : std::nullopt;
    if (!kind) throw result_error("\"channel\" is not a channel");
    s.channel = *kind;
    s.erasures = static_cast<int>(count_field(j, "erasures", MAX_ERASURES));
    s.impairments = read_impairments(j);
    if (!impairments_apply(s.channel, s.impairments))
        throw result_error("the impairments do not apply to the " +
                           std::string(channel_name(s.channel)) + " channel");
    read_seeds(j, s);
    s.trials = count_field(j, "trials");
    if (!field(j, "failures").is_null()) s.failures = count_field(j, "failures");
    s.shard = read_shard(field(j, "shard"));
    if (s.shard && !s.pooled_seeds.empty()) throw result_error("a pooled result is no shard");
    s.message = read_message(j);
    return s;
}

}  // namespace

simulation_result read_result_json(std::string_view text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        // Not only parse errors: a number too large for a double is out_of_range.
        throw result_error(std::string("not JSON: ") + e.what());
    }
    simulation_result r;
    r.setup = read_setup(j);
    const json& points = field(j, "points");
    if (!points.is_array()) throw result_error("\"points\" is not a list");
    for (const json& p : points) {
        bool named = false;
        r.points.push_back(read_point(p, r.setup.trials, named));
        if (!point_in_range(r.setup.channel, r.points.back().x, r.setup.erasures))
            throw result_error("point " + shortest_number(r.points.back().x) +
                               " is no point of the " + std::string(channel_name(r.setup.channel)) +
                               " channel");
        r.named_decoders = r.named_decoders || named;
        if (r.setup.points.empty() || r.setup.points.back() != r.points.back().x)
            r.setup.points.push_back(r.points.back().x);
    }
    return r;
}

}  // namespace jt65::sim
