// SPDX-License-Identifier: MIT
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include "json_string.h"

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

// A count of errors within most, or nothing when the member is absent or null (a result from
// before it was counted, or merged with one).
std::optional<long> error_count(const json& object, const char* key, long long most) {
    if (!object.contains(key) || object.at(key).is_null()) return std::nullopt;
    return count_field(object, key, most);
}

// A million times any machine: rates below it keep every rate written back finite and exact.
constexpr double MAX_RATE = 1e12;

// The time of a point from its rate: 0 means it was not timed.
double point_seconds(const json& p, long trials) {
    const double rate = number_field(p, "words_per_second");
    if (!(rate >= 0 && rate <= MAX_RATE))
        throw result_error("\"words_per_second\" is not a rate 0.." +
                           std::to_string(static_cast<long>(MAX_RATE)));
    const double seconds = rate > 0 ? static_cast<double>(trials) / rate : 0.0;
    if (!std::isfinite(seconds))
        throw result_error("\"words_per_second\" " + shortest_number(rate) + " makes the time of " +
                           std::to_string(trials) + " words endless");
    return seconds;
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
        throw result_error("the outcomes of point " + shortest_number(out.x) +
                           " do not add up to its trials");
    out.symbol_errors = error_count(p, "symbol_errors", 63LL * out.trials);
    out.bit_errors = error_count(p, "bit_errors", 72LL * out.trials);
    // Written only for decoders and channels that measure it.
    out.ml_lower = error_count(p, "ml_lower_words", out.trials);
    // Written only for a point stopped early.
    if (p.contains("partial")) {
        if (!p.at("partial").is_boolean()) throw result_error("\"partial\" is not true or false");
        out.partial = p.at("partial").get<bool>();
    }
    out.seconds = point_seconds(p, out.trials);
    return out;
}

// The quantity of the snr channel's points; results from before there was a choice have SNR.
snr_axis read_axis(const json& j, channel_kind channel) {
    if (!j.contains("axis") || j.at("axis").is_null()) return snr_axis::snr;
    const json& axis = j.at("axis");
    const auto named =
        axis.is_string() ? snr_axis_from_name(axis.get<std::string>()) : std::nullopt;
    if (!named || channel != channel_kind::snr)
        throw result_error("\"axis\" is not snr, esn0 or ebn0 of the snr channel");
    return *named;
}

// A single "seed", or "seed":null and the "seeds" of a pooled result, two or more, different;
// the parse took the seeds out of the list.
void read_seeds(const json& j, std::vector<std::uint64_t> seeds, simulation_setup& s) {
    const json& seed = field(j, "seed");
    if (seed.is_number_unsigned()) {
        if (j.contains("seeds")) throw result_error("\"seeds\" with a \"seed\"");
        s.seed = seed.get<std::uint64_t>();
        return;
    }
    if (!seed.is_null()) throw result_error("\"seed\" is not a seed");
    if (!field(j, "seeds").is_array() || seeds.size() < 2)
        throw result_error("\"seeds\" is not a list of two or more seeds");
    s.pooled_seeds = seeds;
    std::sort(seeds.begin(), seeds.end());
    if (const auto twice = std::adjacent_find(seeds.begin(), seeds.end()); twice != seeds.end())
        throw result_error("\"seeds\" holds " + std::to_string(*twice) + " twice");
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

simulation_setup read_setup(const json& j, const std::vector<std::uint64_t>& seeds) {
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
    s.axis = read_axis(j, s.channel);
    read_seeds(j, seeds, s);
    s.trials = count_field(j, "trials");
    if (!field(j, "failures").is_null()) s.failures = count_field(j, "failures");
    s.shard = read_shard(field(j, "shard"));
    if (s.shard && !s.pooled_seeds.empty()) throw result_error("a pooled result is no shard");
    s.message = read_message(j);
    return s;
}

// What the parse takes out of the document as it goes.
struct streamed {
    std::vector<point_result> points;
    bool named = false;
    std::vector<std::uint64_t> seeds;
};

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& names, const json& key) {
    return std::find(names.begin(), names.end(), key.get<std::string>()) != names.end();
}

constexpr std::array<std::string_view, 11> RESULT_MEMBERS = {
    "channel", "axis",     "erasures", "impairments", "seed",   "seeds",
    "trials",  "failures", "shard",    "points",      "message"};
constexpr std::array<std::string_view, 11> POINT_MEMBERS = {
    "x",          "decoder", "trials",         "decoded",          "failed",       "wrong",
    "bit_errors", "partial", "ml_lower_words", "words_per_second", "symbol_errors"};

// The most values of any other list or object in a result: the 12 symbols of a message.
constexpr int MOST_VALUES = 12;

// Keeps of the text only what a result holds, so that memory follows the size of the result
// and not what the text makes of it: members the reader does not use are dropped as they are
// read, each point becomes a point_result as soon as it ends, seeds leave as numbers, and
// nothing nests deeper than a point. Throws result_error.
class result_filter {
  public:
    explicit result_filter(streamed& out) : out_(out) {}

    bool operator()(int depth, json::parse_event_t event, json& parsed) {
        if (depth == 0) {
            if (event == json::parse_event_t::array_start)
                throw result_error("a list, not a result");
            return true;
        }
        if (depth == 1 && event == json::parse_event_t::key) return start_member(parsed);
        if (!kept_) return false;
        if (depth == 1) return true;
        if (member_ == "points") return in_points(depth, event, parsed);
        if (opens(event)) throw result_error(nested("\"" + member_ + "\""));
        if (member_ == "seeds") return take_seed(parsed);
        if (event == json::parse_event_t::value && ++values_ > MOST_VALUES)
            throw result_error("\"" + member_ + "\" is longer than in any result");
        return true;
    }

  private:
    static bool opens(json::parse_event_t event) {
        return event == json::parse_event_t::object_start ||
               event == json::parse_event_t::array_start;
    }

    static std::string nested(const std::string& what) {
        return what + " nests deeper than in any result";
    }

    bool start_member(const json& key) {
        member_ = key.get<std::string>();
        values_ = 0;
        kept_ = one_of(RESULT_MEMBERS, key);
        if (kept_ && !seen_.insert(member_).second)
            throw result_error("\"" + member_ + "\" is given twice");
        return kept_;
    }

    // A point is read, and leaves the document, as soon as it ends.
    bool in_points(int depth, json::parse_event_t event, json& parsed) {
        if (depth == 2 && event == json::parse_event_t::object_start) return true;
        if (opens(event)) throw result_error(nested("a point"));
        if (depth > 2) return event != json::parse_event_t::key || one_of(POINT_MEMBERS, parsed);
        bool named = false;
        if (out_.points.size() == MAX_RESULT_POINTS) {
            throw result_error("more than " + std::to_string(MAX_RESULT_POINTS) +
                               " points, more than any result holds");
        }
        out_.points.push_back(read_point(parsed, named));
        out_.named = out_.named || named;
        return false;
    }

    bool take_seed(const json& seed) {
        if (!seed.is_number_unsigned()) throw result_error("\"seeds\" holds no seed");
        out_.seeds.push_back(seed.get<std::uint64_t>());
        return false;
    }

    streamed& out_;
    std::string member_;
    bool kept_ = false;
    int values_ = 0;
    std::set<std::string> seen_;
};

json parse(std::string_view text, streamed& out) {
    try {
        return json::parse(text, result_filter(out));
    } catch (const json::exception& e) {
        // Not only parse errors: a number too large for a double is out_of_range.
        throw result_error(std::string("not JSON: ") + e.what());
    }
}

void check_point(const simulation_setup& s, const point_result& p) {
    if (p.trials > s.trials) {
        throw result_error("point " + shortest_number(p.x) + " has more trials than the " +
                           std::to_string(s.trials) + " of the run");
    }
    if (!point_in_range(s.channel, p.x, s.erasures)) {
        throw result_error("point " + shortest_number(p.x) + " is no point of the " +
                           std::string(channel_name(s.channel)) + " channel");
    }
}

}  // namespace

std::string json_string(std::string_view text) {
    return json(std::string(text)).dump(-1, ' ', true, json::error_handler_t::replace);
}

simulation_result read_result_json(std::string_view text) {
    streamed parts;
    const json j = parse(text, parts);
    simulation_result r;
    r.setup = read_setup(j, parts.seeds);
    if (!field(j, "points").is_array()) throw result_error("\"points\" is not a list");
    r.named_decoders = parts.named;
    r.points = std::move(parts.points);
    for (const point_result& p : r.points) {
        check_point(r.setup, p);
        r.interrupted = r.interrupted || p.partial;
        if (r.setup.points.empty() || r.setup.points.back() != p.x) r.setup.points.push_back(p.x);
    }
    return r;
}

}  // namespace jt65::sim
