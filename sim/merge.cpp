// SPDX-License-Identifier: MIT
#include <map>

#include "jt65/sim/merge.h"
#include "jt65/sim/report.h"

namespace jt65::sim {

namespace {

std::string optional_text(const std::optional<long>& v) {
    return v ? std::to_string(*v) : "none";
}

std::string impairments_text(const simulation_setup& s) {
    const std::string text = describe_impairments(s.impairments);
    return text.empty() ? "none" : text;
}

std::string points_text(const simulation_result& r) {
    std::string out;
    for (const point_result& p : r.points) {
        if (!out.empty()) out += ',';
        out += shortest_number(p.x);
        if (r.named_decoders) {
            out += '/';
            out += p.decoder;
        }
    }
    return out.empty() ? "none" : out;
}

// The first setting in which b differs from a, as "seed 1 in A but 2 in B", or "".
std::string difference(const simulation_result& a, const simulation_result& b) {
    const simulation_setup &x = a.setup, &y = b.setup;
    const auto differ = [](const std::string& what, const std::string& u, const std::string& v) {
        return u == v ? std::string() : what + " " + u + " in %A but " + v + " in %B";
    };
    for (const std::string& d : {
             differ("channel", std::string(channel_name(x.channel)),
                    std::string(channel_name(y.channel))),
             differ("erasures", std::to_string(x.erasures), std::to_string(y.erasures)),
             differ("impairments", impairments_text(x), impairments_text(y)),
             differ("seed", std::to_string(x.seed), std::to_string(y.seed)),
             differ("trials", std::to_string(x.trials), std::to_string(y.trials)),
             differ("failures", optional_text(x.failures), optional_text(y.failures)),
             differ("shard count", x.shard ? std::to_string(x.shard->count) : "none",
                    y.shard ? std::to_string(y.shard->count) : "none"),
             differ("points", points_text(a), points_text(b)),
         })
        if (!d.empty()) return d;
    return "";
}

std::string replace_names(std::string text, const std::string& a, const std::string& b) {
    text.replace(text.find("%A"), 2, a);
    text.replace(text.find("%B"), 2, b);
    return text;
}

}  // namespace

simulation_result merge_shards(std::span<const simulation_result> shards,
                               std::span<const std::string> names) {
    if (shards.empty()) throw result_error("nothing to merge");
    const simulation_result& first = shards.front();
    if (shards.size() == 1 && !first.setup.shard) return first;

    for (std::size_t i = 0; i < shards.size(); ++i) {
        if (!shards[i].setup.shard) throw result_error(names[i] + " is not a shard");
        const std::string d = difference(first, shards[i]);
        if (!d.empty()) throw result_error(replace_names(d, names[0], names[i]));
    }
    // By index; a map, since a file may claim any shard count.
    const long count = first.setup.shard->count;
    std::map<long, std::size_t> given;
    for (std::size_t i = 0; i < shards.size(); ++i) {
        const long k = shards[i].setup.shard->index;
        const auto [at, added] = given.emplace(k, i);
        if (!added) {
            throw result_error("shard " + std::to_string(k) + "/" + std::to_string(count) +
                               " is given twice: " + names[at->second] + " and " + names[i]);
        }
    }
    long expected = 0;
    for (const auto& entry : given) {
        if (entry.first != expected) break;
        ++expected;
    }
    if (expected < count) {
        throw result_error("shard " + std::to_string(expected) + "/" + std::to_string(count) +
                           " is missing");
    }

    simulation_result merged = first;
    merged.setup.shard.reset();
    for (const simulation_result& shard : shards)
        merged.interrupted = merged.interrupted || shard.interrupted;
    for (std::size_t i = 1; i < shards.size(); ++i) {
        for (std::size_t p = 0; p < merged.points.size(); ++p) {
            const point_result& add = shards[i].points[p];
            merged.points[p].trials += add.trials;
            merged.points[p].decoded += add.decoded;
            merged.points[p].failed += add.failed;
            merged.points[p].wrong += add.wrong;
            merged.points[p].seconds += add.seconds;
            merged.points[p].partial = merged.points[p].partial || add.partial;
        }
    }
    return merged;
}

}  // namespace jt65::sim
