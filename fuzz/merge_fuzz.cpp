// SPDX-License-Identifier: MIT
// Any text as shard results for jt65lab merge: reading refuses what it cannot use with its own
// error and nothing else, what it reads writes back as JSON it reads the same, and the merge of
// what it read either refuses or adds up the counts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "jt65/sim/merge.h"
#include "jt65/sim/report.h"

namespace {

using namespace jt65::sim;

void check(bool condition) {
    if (!condition) std::abort();
}

bool same_counts(const simulation_result& a, const simulation_result& b) {
    if (a.points.size() != b.points.size()) return false;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        const point_result& p = a.points[i];
        const point_result& q = b.points[i];
        if (p.x != q.x || p.decoder != q.decoder || p.trials != q.trials ||
            p.decoded != q.decoded || p.failed != q.failed || p.wrong != q.wrong ||
            p.symbol_errors != q.symbol_errors || p.bit_errors != q.bit_errors)
            return false;
    }
    return a.setup.seed == b.setup.seed && a.setup.trials == b.setup.trials &&
           a.setup.channel == b.setup.channel && a.setup.axis == b.setup.axis &&
           a.setup.erasures == b.setup.erasures;
}

long total_trials(const simulation_result& r) {
    long sum = 0;
    for (const point_result& p : r.points)
        sum += p.trials;
    return sum;
}

}  // namespace

// Layout: up to four JSON texts separated by NUL bytes, read as the files of one merge.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<simulation_result> shards;
    std::vector<std::string> names;
    while (shards.size() < 4) {
        const std::size_t end = rest.find('\0');
        const std::string_view text = rest.substr(0, end);
        try {
            shards.push_back(read_result_json(text));
        } catch (const result_error&) {
            return 0;
        }
        const simulation_result again =
            read_result_json(json_report(shards.back(), {{"merge_fuzz"}, 0, "jt65lab", "0"}));
        check(same_counts(shards.back(), again));
        names.push_back("shard" + std::to_string(shards.size()));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }

    simulation_result merged;
    try {
        merged = merge_shards(shards, names);
    } catch (const result_error&) {
        return 0;
    }
    long sum = 0;
    for (const simulation_result& shard : shards)
        sum += total_trials(shard);
    check(total_trials(merged) == sum);
    return 0;
}
