// SPDX-License-Identifier: MIT
#include <nlohmann/json.hpp>

#include "jt65/sim/merge.h"

namespace jt65::sim {

namespace {

using nlohmann::json;

const json& field(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key))
        throw result_error(std::string("no \"") + key + "\"");
    return object.at(key);
}

// Counts beyond any real run are refused, so that adding them up cannot overflow.
constexpr long long MAX_COUNT = 1'000'000'000'000'000;

long count_field(const json& object, const char* key, long long most = MAX_COUNT) {
    const json& value = field(object, key);
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > most)
        throw result_error(std::string("\"") + key + "\" is not a count 0.." +
                           std::to_string(most));
    return static_cast<long>(value.get<long long>());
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

point_result read_point(const json& p, bool& named) {
    point_result out;
    // Noise-only trials carry "x":null.
    out.x = field(p, "x").is_null() ? 0.0 : number_field(p, "x");
    named = p.contains("decoder");
    if (named) {
        if (!p.at("decoder").is_string()) throw result_error("\"decoder\" is not a name");
        out.decoder = p.at("decoder").get<std::string>();
    }
    out.trials = count_field(p, "trials");
    out.decoded = count_field(p, "decoded");
    out.failed = count_field(p, "failed");
    out.wrong = count_field(p, "wrong");
    if (out.decoded + out.failed + out.wrong != out.trials)
        throw result_error("the outcomes of point " + std::to_string(out.x) +
                           " do not add up to its trials");
    // Written only for a point stopped early.
    if (p.contains("partial")) {
        if (!p.at("partial").is_boolean()) throw result_error("\"partial\" is not true or false");
        out.partial = p.at("partial").get<bool>();
    }
    const double rate = number_field(p, "words_per_second");
    out.seconds = rate > 0 ? static_cast<double>(out.trials) / rate : 0.0;
    return out;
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
    const json& seed = field(j, "seed");
    if (!seed.is_number_unsigned()) throw result_error("\"seed\" is not a seed");
    s.seed = seed.get<std::uint64_t>();
    s.trials = count_field(j, "trials");
    if (!field(j, "failures").is_null()) s.failures = count_field(j, "failures");
    const json& shard = field(j, "shard");
    if (!shard.is_null()) {
        if (!shard.is_array() || shard.size() != 2 || !shard[0].is_number_unsigned() ||
            !shard[1].is_number_unsigned() || shard[0].get<long>() >= shard[1].get<long>())
            throw result_error("\"shard\" is not [K,N] with K < N");
        s.shard = shard_slice{shard[0].get<long>(), shard[1].get<long>()};
    }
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
        r.points.push_back(read_point(p, named));
        if (!point_in_range(r.setup.channel, r.points.back().x, r.setup.erasures))
            throw result_error("point " + std::to_string(r.points.back().x) +
                               " is no point of the " + std::string(channel_name(r.setup.channel)) +
                               " channel");
        r.named_decoders = r.named_decoders || named;
        r.interrupted = r.interrupted || r.points.back().partial;
        if (r.setup.points.empty() || r.setup.points.back() != r.points.back().x)
            r.setup.points.push_back(r.points.back().x);
    }
    return r;
}

}  // namespace jt65::sim
