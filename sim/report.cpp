// SPDX-License-Identifier: MIT
#include "jt65/sim/report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "jt65/sim/theory.h"

namespace jt65::sim {

namespace {

// Everything a row shows, computed once for all writers.
struct row {
    const point_result& point;
    interval wer95;
    std::optional<double> theory;
};

row row_of(const simulation_result& result, const point_result& p) {
    return {p, wilson_interval(p.not_decoded(), p.trials, Z95), theory_at(result.setup, p.x)};
}

std::string optional_number(const std::optional<long>& value, const char* none) {
    return value ? std::to_string(*value) : none;
}

// ", fading rayleigh, offset 0.25 bins" after the erasures; nothing without impairments.
std::string impairments_header(const simulation_setup& s) {
    const std::string text = describe_impairments(s.impairments);
    return text.empty() ? text : ", " + text;
}

std::string json_or_null(const std::optional<double>& value) {
    return value ? shortest_number(*value) : "null";
}

std::string impairments_json(const channel_impairments& i) {
    const std::string fading =
        i.fading ? "\"" + std::string(fading_name(*i.fading)) + "\"" : std::string("null");
    return "{\"fading\":" + fading + ",\"offset\":" + json_or_null(i.offset) +
           ",\"carrier\":" + json_or_null(i.carrier) +
           ",\"noise_spread\":" + json_or_null(i.noise_spread) + "}";
}

std::string shard_text(const simulation_result& r) {
    const auto& s = r.setup.shard;
    return s ? std::to_string(s->index) + "/" + std::to_string(s->count) : "none";
}

std::string rate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

std::string cell(const std::string& text, int width) {
    return text.size() >= static_cast<std::size_t>(width)
               ? " " + text
               : std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string words_per_second(const point_result& p) {
    return std::to_string(std::llround(p.words_per_second()));
}

}  // namespace

std::string shortest_number(double value) {
    if (!std::isfinite(value)) return "0";
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

namespace {

// Noise-only trials have no point on an axis.
std::string x_json(const simulation_setup& s, double x) {
    return s.channel == channel_kind::noise ? "null" : shortest_number(x);
}

std::string x_text(const simulation_setup& s, double x) {
    return s.channel == channel_kind::noise ? "-" : shortest_number(x);
}

// The "#" line of a run stopped early.
std::string interruption_note(const simulation_result& r) {
    std::string note = "# interrupted: the points finished so far";
    const auto partial = std::ranges::find_if(r.points, &point_result::partial);
    if (partial != r.points.end())
        note += ", the last one partial after " + std::to_string(partial->trials) + " trials";
    return note + "\n";
}

}  // namespace

std::string table_report(const simulation_result& result, const run_header& header) {
    const simulation_setup& s = result.setup;
    std::string out = "# " + header.command + "\n";
    out += "# channel " + std::string(channel_name(s.channel)) + ", erasures " +
           std::to_string(s.erasures) + impairments_header(s) + ", seed " + std::to_string(s.seed) +
           ", trials " + std::to_string(s.trials) + ", failures " +
           optional_number(s.failures, "none") + ", shard " + shard_text(result) + "\n";
    out += "# " + (header.threads > 0 ? "threads " + std::to_string(header.threads) + ", " : "") +
           header.version + "\n";
    if (result.interrupted) out += interruption_note(result);

    out += cell("x", 8);
    if (result.named_decoders) out += cell("decoder", 10);
    for (const char* title : {"trials", "decoded", "failed", "wrong"})
        out += cell(title, 9);
    for (const char* title : {"wer", "wer_low", "wer_high", "theory"})
        out += cell(title, 11);
    out += cell("words/s", 10) + "\n";
    for (const point_result& p : result.points) {
        const row r = row_of(result, p);
        out += cell(x_text(s, p.x), 8);
        if (result.named_decoders) out += cell(p.decoder, 10);
        for (const long count : {p.trials, p.decoded, p.failed, p.wrong})
            out += cell(std::to_string(count), 9);
        for (const double value : {p.word_error_rate(), r.wer95.low, r.wer95.high})
            out += cell(rate(value), 11);
        out += cell(r.theory ? rate(*r.theory) : "-", 11);
        out += cell(words_per_second(p), 10) + "\n";
    }
    return out;
}

std::string csv_report(const simulation_result& result) {
    // A comment line only when there is something to say, so plain runs read as they always did.
    const std::string impairments = describe_impairments(result.setup.impairments);
    std::string out = impairments.empty() ? "" : "# " + impairments + "\n";
    if (result.interrupted) out += interruption_note(result);
    out += result.named_decoders ? "x,decoder," : "x,";
    out += "trials,decoded,failed,wrong,wer,wer_low,wer_high,theory,words_per_second\n";
    for (const point_result& p : result.points) {
        const row r = row_of(result, p);
        out += x_text(result.setup, p.x) + ",";
        if (result.named_decoders) out += p.decoder + ",";
        for (const long count : {p.trials, p.decoded, p.failed, p.wrong})
            out += std::to_string(count) + ",";
        for (const double value : {p.word_error_rate(), r.wer95.low, r.wer95.high})
            out += shortest_number(value) + ",";
        out += (r.theory ? shortest_number(*r.theory) : "") + ",";
        out += words_per_second(p) + "\n";
    }
    return out;
}

std::string json_report(const simulation_result& result) {
    const simulation_setup& s = result.setup;
    std::string out = "{\"channel\":\"" + std::string(channel_name(s.channel)) + "\"";
    out += ",\"erasures\":" + std::to_string(s.erasures);
    out += ",\"impairments\":" + impairments_json(s.impairments);
    out += ",\"seed\":" + std::to_string(s.seed);
    out += ",\"trials\":" + std::to_string(s.trials);
    out += ",\"failures\":" + optional_number(s.failures, "null");
    out += ",\"shard\":" + (s.shard ? "[" + std::to_string(s.shard->index) + "," +
                                          std::to_string(s.shard->count) + "]"
                                    : std::string("null"));
    out += ",\"points\":[";
    for (std::size_t i = 0; i < result.points.size(); ++i) {
        const point_result& p = result.points[i];
        const row r = row_of(result, p);
        if (i > 0) out += ",";
        out += "{\"x\":" + x_json(s, p.x);
        // Decoder names are made by the program, never by the user: no escaping needed.
        if (result.named_decoders) out += ",\"decoder\":\"" + p.decoder + "\"";
        out += ",\"trials\":" + std::to_string(p.trials);
        out += ",\"decoded\":" + std::to_string(p.decoded);
        out += ",\"failed\":" + std::to_string(p.failed);
        out += ",\"wrong\":" + std::to_string(p.wrong);
        out += ",\"wer\":" + shortest_number(p.word_error_rate());
        out += ",\"wer_low\":" + shortest_number(r.wer95.low);
        out += ",\"wer_high\":" + shortest_number(r.wer95.high);
        out += ",\"theory\":" + (r.theory ? shortest_number(*r.theory) : std::string("null"));
        out += ",\"words_per_second\":" + words_per_second(p);
        out += p.partial ? ",\"partial\":true}" : "}";
    }
    return out + "]}\n";
}

}  // namespace jt65::sim
