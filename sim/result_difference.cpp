// SPDX-License-Identifier: MIT
#include "result_difference.h"

#include <vector>

#include "jt65/sim/report.h"

namespace jt65::sim {

namespace {

// Finds the first setting in which two results disagree, to tell whether they may be added
// together. Each setting is turned into text for both results and listed under a name; the list is
// then walked in order and the first unequal pair becomes the message. The level of agreement
// decides whether the settings that may vary between pooled runs are listed at all.
struct setting {
    const char* name;
    std::string in_a;
    std::string in_b;
};

std::string optional_text(const std::optional<long>& v) {
    return v ? std::to_string(*v) : "none";
}

std::string impairments_text(const simulation_setup& s) {
    const std::string text = describe_impairments(s.impairments);
    return text.empty() ? "none" : text;
}

std::string message_text(const simulation_setup& s) {
    if (!s.message) return "none";
    std::string out;
    for (const int symbol : *s.message) {
        if (!out.empty()) out += ' ';
        out += std::to_string(symbol);
    }
    return out;
}

// Only the count is compared, since the shards of one run differ in their index by design.
std::string shard_count_text(const simulation_setup& s) {
    return s.shard ? std::to_string(s.shard->count) : "none";
}

// The order counts: the same points listed differently do not match. With named decoders an entry
// reads like 3/hard, so the decoders have to agree point by point too.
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

std::vector<setting> settings(const simulation_result& a, const simulation_result& b,
                              agreement level) {
    const simulation_setup &x = a.setup, &y = b.setup;
    std::vector<setting> all = {
        {"channel", std::string(channel_name(x.channel)), std::string(channel_name(y.channel))},
        {"axis", std::string(snr_axis_name(x.axis)), std::string(snr_axis_name(y.axis))},
        {"erasures", std::to_string(x.erasures), std::to_string(y.erasures)},
        {"impairments", impairments_text(x), impairments_text(y)},
        {"message", message_text(x), message_text(y)},
    };
    if (level == agreement::one_run) {
        all.push_back({"seed", seed_text(x), seed_text(y)});
        all.push_back({"trials", std::to_string(x.trials), std::to_string(y.trials)});
        all.push_back({"failures", optional_text(x.failures), optional_text(y.failures)});
        all.push_back({"shard count", shard_count_text(x), shard_count_text(y)});
    }
    // Last in the list, so a differing channel or axis is reported before the points that differ
    // because of it.
    all.push_back({"points", points_text(a), points_text(b)});
    return all;
}

}  // namespace

std::string difference(const simulation_result& a, const std::string& a_name,
                       const simulation_result& b, const std::string& b_name, agreement level) {
    for (const setting& s : settings(a, b, level)) {
        if (s.in_a != s.in_b) {
            return std::string(s.name) + " " + s.in_a + " in " + a_name + " but " + s.in_b +
                   " in " + b_name;
        }
    }
    return "";
}

}  // namespace jt65::sim
