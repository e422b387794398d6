// SPDX-License-Identifier: MIT
// Any text as results for jt65lab merge: reading refuses what it cannot use with its own error
// and nothing else, what it reads writes back as JSON it reads the same, and the merge of what
// it read, as shards or as a pool, either refuses or adds up the counts into a result that
// reads back and whose table and CSV hold no control character but line ends, and whose plot is
// one whole SVG document.
#include <algorithm>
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
    const simulation_setup &s = a.setup, &t = b.setup;
    return s.seed == t.seed && s.pooled_seeds == t.pooled_seeds && s.trials == t.trials &&
           s.channel == t.channel && s.axis == t.axis && s.erasures == t.erasures &&
           s.message == t.message && s.shard.has_value() == t.shard.has_value();
}

// Wraps rather than overflows; equal sums stay equal.
std::uint64_t total_trials(const simulation_result& r) {
    std::uint64_t sum = 0;
    for (const point_result& p : r.points)
        sum += static_cast<std::uint64_t>(p.trials);
    return sum;
}

bool one_line_per_row(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\n') || byte == 0x7f;
    });
}

void check_added(const simulation_result& added, std::span<const simulation_result> parts) {
    std::uint64_t sum = 0;
    for (const simulation_result& part : parts)
        sum += total_trials(part);
    check(total_trials(added) == sum);
    const run_header header{{"jt65lab", "merge"}, 0, "jt65lab", "0"};
    check(same_counts(added, read_result_json(json_report(added, header))));
    check(one_line_per_row(table_report(added, header)));
    check(one_line_per_row(csv_report(added)));
    const std::string plot = svg_plot(added);
    check(plot.starts_with("<?xml") && plot.ends_with("</svg>\n"));
    check(one_line_per_row(plot));
}

}  // namespace

// Layout: up to four JSON texts separated by NUL bytes, read as the files of one merge.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<simulation_result> results;
    std::vector<std::string> names;
    while (results.size() < 4) {
        const std::size_t end = rest.find('\0');
        const std::string_view text = rest.substr(0, end);
        try {
            results.push_back(read_result_json(text));
        } catch (const result_error&) {
            return 0;
        }
        const simulation_result again =
            read_result_json(json_report(results.back(), {{"merge_fuzz"}, 0, "jt65lab", "0"}));
        check(same_counts(results.back(), again));
        names.push_back("file" + std::to_string(results.size()));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }

    for (const auto add : {merge_shards, pool_runs}) {
        try {
            check_added(add(results, names), results);
        } catch (const result_error&) {
        }
    }
    return 0;
}
