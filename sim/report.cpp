// SPDX-License-Identifier: MIT
#include "jt65/sim/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "concat.h"
#include "escape.h"
#include "json_string.h"
#include "jt65/diagnostics/decimal_text.h"
#include "jt65/diagnostics/printable.h"
#include "jt65/sim/theory.h"

namespace jt65::sim {

namespace {

// Everything a row shows, computed once for all writers.
struct row {
    // Held by reference: a row is valid only while the result it was made from lives.
    const point_result& point;
    interval wer95;
    std::optional<double> theory;
};

// The theory of each x worked out once: a result lists every x again for each decoder, and one
// value costs thousands of instructions.
class theories {
  public:
    explicit theories(const simulation_setup& setup) : setup_(setup) {}
    std::optional<double> at(double x) {
        // A new x first gets an empty value, and added tells it from one already looked up.
        // Testing the value instead would work out an x without a theory again on every call.
        const auto [known, added] = known_.try_emplace(x);
        if (added) known->second = theory_at(setup_, x);
        return known->second;
    }

  private:
    // Every cached value belongs to this one setup, which has to outlive the cache; each report
    // makes its own.
    const simulation_setup& setup_;
    std::map<double, std::optional<double>> known_;
};

// The theory is that of a decoder that corrects exactly 25 errors on the hard decisions: it
// describes the rows of "hard" only.
row row_of(const point_result& p, theories& theory) {
    // The interval is over the words not decoded, the same count that word_error_rate divides by
    // the trials. For other decoders theory.at is not even called, so a result without "hard"
    // never pays for the theory.
    return {p, wilson_interval(p.not_decoded(), p.trials, Z95),
            p.decoder == "hard" ? theory.at(p.x) : std::nullopt};
}

std::string optional_count(const std::optional<long>& value, std::string_view none) {
    return value ? std::to_string(*value) : std::string(none);
}

// A value that is present but not finite does not become none: shortest_number turns it into "0".
std::string optional_number(const std::optional<double>& value, std::string_view none) {
    return value ? shortest_number(*value) : std::string(none);
}

// ", axis Es/N0 (dB)" for the channel whose points can be given in more than one quantity.
std::string axis_header(const simulation_setup& s) {
    if (s.channel != channel_kind::snr) return "";
    return concat(", axis ", axis_title(s.channel, s.axis, s.erasures));
}

// ", fading rayleigh, offset 0.25 bins" after the erasures; nothing without impairments.
std::string impairments_header(const simulation_setup& s) {
    const std::string text = describe_impairments(s.impairments);
    return text.empty() ? text : concat(", ", text);
}

// All four members are written even when unused, as null, which the reader takes the same way as
// an absent one.
std::string impairments_json(const channel_impairments& i) {
    const std::string fading =
        i.fading ? concat("\"", fading_name(*i.fading), "\"") : std::string("null");
    return concat("{\"fading\":", fading, ",\"offset\":", optional_number(i.offset, "null"),
                  ",\"carrier\":", optional_number(i.carrier, "null"),
                  ",\"noise_spread\":", optional_number(i.noise_spread, "null"), "}");
}

std::string shard_text(const simulation_result& r) {
    const auto& s = r.setup.shard;
    return s ? concat(std::to_string(s->index), "/", std::to_string(s->count)) : "none";
}

// Four significant digits, and near 1 as many as show the distance to 1 to two: 999 965
// failures in 10^6 read 0.999965, not 1.
std::string rate(double value) {
    int digits = 4;
    // Exactly 1 has to stay out: log10(0) is minus infinity, and the cast of the result to int
    // would be undefined.
    if (value > 0.5 && value < 1) {
        // For 0.999965 the distance to 1 is 3.5e-5, -log10 of it is about 4.46, so zeros is 4 and
        // six digits are shown. For 0.95 zeros is 1, and the clamp raises the three digits to
        // four.
        const int zeros = static_cast<int>(std::floor(-std::log10(1 - value)));
        digits = std::clamp(zeros + 2, 4, 17);
    }
    char text[32];
    // The g format drops trailing zeros and changes to an exponent for small values: 0.5 reads 0.5
    // and 0.000015 reads 1.5e-05.
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

std::string optional_rate(const std::optional<double>& value) {
    return value ? rate(*value) : "-";
}

// Right-aligned in width, with at least one blank before it.
std::string cell(std::string_view text, int width) {
    const auto wide = static_cast<std::size_t>(width);
    // The comparison comes first because the subtraction is unsigned and would wrap for a text
    // longer than the column. Such a text is never cut: nine characters in a width of 8 take ten
    // places and push the rest of the row to the right.
    const std::size_t pad = text.size() >= wide ? 1 : wide - text.size();
    std::string out(pad, ' ');
    out.append(text);
    return out;
}

std::string words_per_second(const point_result& p) {
    // A point that was not timed has rate 0 and is written as 0, which the JSON reader takes back
    // as not timed.
    return std::to_string(std::llround(p.words_per_second()));
}

// The command as a shell would take it back: arguments with other characters single-quoted.
std::string shell_line(const std::vector<std::string>& command) {
    std::string line;
    for (const std::string& arg : command) {
        if (!line.empty()) line += ' ';
        // An empty argument has to be quoted as '', or it would vanish from the line and shift the
        // arguments after it.
        const bool plain =
            !arg.empty() && arg.find_first_not_of(
                                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                "0123456789_./:=,+-") == std::string::npos;
        if (plain) {
            line += arg;
            continue;
        }
        line += '\'';
        for (const char c : arg) {
            if (c == '\'') {
                // Nothing can be escaped inside single quotes, so the quote is closed, an escaped
                // one is added and a new quote is opened: it's becomes 'it'\''s'.
                line += "'\\''";
            } else {
                line += c;
            }
        }
        line += '\'';
    }
    return line;
}

std::string command_json(const std::vector<std::string>& command) {
    std::string out = "[";
    for (std::size_t i = 0; i < command.size(); ++i)
        append(out, i > 0 ? "," : "", json_string(command[i]));
    return out + "]";
}

std::string seed_json(const simulation_setup& s) {
    // The reader accepts either a number in "seed" without "seeds", or a null "seed" with the
    // list, so the two forms must not be mixed.
    if (s.pooled_seeds.empty()) return "\"seed\":" + std::to_string(s.seed);
    return "\"seed\":null,\"seeds\":[" + seed_text(s) + "]";
}

std::string message_json(const simulation_setup& s) {
    // The text brings its own leading comma, so that a run with random messages can leave the
    // member out without a stray comma in the object.
    if (!s.message) return "";
    std::string out = ",\"message\":[";
    for (std::size_t i = 0; i < s.message->size(); ++i)
        append(out, i > 0 ? "," : "", std::to_string((*s.message)[i]));
    return out + "]";
}

}  // namespace

// The seeds keep the order they are held in. The text goes unchanged between the brackets of the
// JSON list as well as into the table header, so the separator has to stay a plain comma.
std::string seed_text(const simulation_setup& setup) {
    if (setup.pooled_seeds.empty()) return std::to_string(setup.seed);
    std::string text;
    for (const std::uint64_t seed : setup.pooled_seeds)
        append(text, text.empty() ? "" : ",", std::to_string(seed));
    return text;
}

std::string shortest_number(double value) {
    // JSON has no way to write infinity or NaN, and this text goes into JSON unquoted.
    if (!std::isfinite(value)) return "0";
    char text[32];
    // The string is built from the returned end, so nothing here relies on a terminating zero.
    char* end = jt65::write_double(text, text + sizeof text, value);
    return std::string(text, end);
}

namespace {

// Noise-only trials have no point on an axis.
std::string x_json(const simulation_setup& s, double x) {
    // Reading the result back turns this null into an x of 0.
    return s.channel == channel_kind::noise ? "null" : shortest_number(x);
}

std::string x_text(const simulation_setup& s, double x) {
    return s.channel == channel_kind::noise ? "-" : shortest_number(x);
}

std::string axis_json(const simulation_setup& s) {
    // Off the snr channel this has to be null: the reader refuses an axis name on any other
    // channel.
    return s.channel == channel_kind::snr ? concat("\"", snr_axis_name(s.axis), "\"") : "null";
}

// The "#" line of a run stopped early.
std::string interruption_note(const simulation_result& r) {
    std::string note = "# interrupted: the points finished so far";
    const auto partial = std::find_if(r.points.begin(), r.points.end(),
                                      [](const point_result& p) { return p.partial; });
    if (partial != r.points.end())
        note += ", the last one partial after " + std::to_string(partial->trials) + " trials";
    return note + "\n";
}

std::string table_header(const simulation_result& result, const run_header& header) {
    const simulation_setup& s = result.setup;
    // The command holds outside text (a message, a file name): one line break would forge a row.
    std::string out = concat("# ", printable(shell_line(header.command)), "\n");
    append(out, "# channel ", channel_name(s.channel), axis_header(s), ", erasures ",
           std::to_string(s.erasures), impairments_header(s),
           s.pooled_seeds.empty() ? ", seed " : ", seeds ", seed_text(s), ", trials ",
           std::to_string(s.trials), ", failures ", optional_count(s.failures, "none"), ", shard ",
           shard_text(result), "\n# ");
    // A thread count of 0 leaves the item out of the line.
    if (header.threads > 0) append(out, "threads ", std::to_string(header.threads), ", ");
    append(out, header.program, " ", header.version, "\n");
    if (result.interrupted) out += interruption_note(result);

    // The widths here, 8, 10, 9, 11 and 10, and the order of the titles are repeated in
    // table_report for the rows. Change both together, or the columns no longer stand under their
    // titles.
    out += cell(axis_column(s.channel, s.axis), 8);
    if (result.named_decoders) out += cell("decoder", 10);
    for (const char* title : {"trials", "decoded", "failed", "wrong"})
        out += cell(title, 9);
    for (const char* title : {"wer", "wer_low", "wer_high", "theory"})
        out += cell(title, 11);
    for (const char* title : {"ser", "ber", "words/s"})
        out += cell(title, 10);
    return out + "\n";
}

}  // namespace

std::string table_report(const simulation_result& result, const run_header& header) {
    std::string out = table_header(result, header);
    theories theory(result.setup);
    for (const point_result& p : result.points) {
        const row r = row_of(p, theory);
        out += cell(x_text(result.setup, p.x), 8);
        // A result read from a file can carry any string as its decoder name, so it is made
        // printable like the command in the header.
        if (result.named_decoders) out += cell(printable(p.decoder), 10);
        for (const long count : {p.trials, p.decoded, p.failed, p.wrong})
            out += cell(std::to_string(count), 9);
        for (const double value : {p.word_error_rate(), r.wer95.low, r.wer95.high})
            out += cell(rate(value), 11);
        out += cell(optional_rate(r.theory), 11);
        out += cell(optional_rate(p.symbol_error_rate()), 10);
        out += cell(optional_rate(p.bit_error_rate()), 10);
        append(out, cell(words_per_second(p), 10), "\n");
    }
    return out;
}

std::string csv_report(const simulation_result& result) {
    const simulation_setup& s = result.setup;
    // A comment line only when there is something to say, so plain runs read as they always did.
    const std::string impairments = describe_impairments(s.impairments);
    std::string out = impairments.empty() ? "" : concat("# ", impairments, "\n");
    if (result.interrupted) out += interruption_note(result);
    // The optional decoder column sits between the axis and the counts, and the loop below has to
    // add its field under the same condition.
    append(out, axis_column(s.channel, s.axis), result.named_decoders ? ",decoder," : ",",
           "trials,decoded,failed,wrong,wer,wer_low,wer_high,theory,ser,ber,words_per_second\n");
    theories theory(s);
    for (const point_result& p : result.points) {
        const row r = row_of(p, theory);
        append(out, x_text(s, p.x), ",");
        if (result.named_decoders) append(out, csv_field(p.decoder), ",");
        for (const long count : {p.trials, p.decoded, p.failed, p.wrong})
            append(out, std::to_string(count), ",");
        // Unlike the table, which rounds through rate, these fields carry the shortest_number
        // text.
        for (const double value : {p.word_error_rate(), r.wer95.low, r.wer95.high})
            append(out, shortest_number(value), ",");
        // A missing value leaves an empty field but keeps its comma, so every line has as many
        // fields as the title line.
        for (const auto& value : {r.theory, p.symbol_error_rate(), p.bit_error_rate()})
            append(out, optional_number(value, ""), ",");
        append(out, words_per_second(p), "\n");
    }
    return out;
}

namespace {

// The counts, the decoder, x, the speed and the partial mark are what the reader takes back. It
// drops the rates, the interval and the theory, which are worked out again from the counts and the
// setup.
std::string point_json(const simulation_result& result, const point_result& p,
                       theories& theory) {
    const row r = row_of(p, theory);
    std::string out = concat("{\"x\":", x_json(result.setup, p.x));
    if (result.named_decoders) append(out, ",\"decoder\":", json_string(p.decoder));
    append(out, ",\"trials\":", std::to_string(p.trials),
           ",\"decoded\":", std::to_string(p.decoded), ",\"failed\":", std::to_string(p.failed),
           ",\"wrong\":", std::to_string(p.wrong));
    append(out, ",\"wer\":", shortest_number(p.word_error_rate()),
           ",\"wer_low\":", shortest_number(r.wer95.low),
           ",\"wer_high\":", shortest_number(r.wer95.high),
           ",\"theory\":", optional_number(r.theory, "null"));
    append(out, ",\"symbol_errors\":", optional_count(p.symbol_errors, "null"),
           ",\"ser\":", optional_number(p.symbol_error_rate(), "null"),
           ",\"bit_errors\":", optional_count(p.bit_errors, "null"),
           ",\"ber\":", optional_number(p.bit_error_rate(), "null"));
    // Left out altogether when not measured, unlike the error counts above, which are written as
    // null. The reader treats both as no count.
    if (p.ml_lower) {
        append(out, ",\"ml_lower_words\":", std::to_string(*p.ml_lower),
               ",\"ml_lower\":", optional_number(p.ml_lower_rate(), "null"));
    }
    // This piece also closes the object, so a new member has to go before it. An absent "partial"
    // is read as false.
    append(out, ",\"words_per_second\":", words_per_second(p),
           p.partial ? ",\"partial\":true}" : "}");
    return out;
}

}  // namespace

std::string json_report(const simulation_result& result, const run_header& header) {
    const simulation_setup& s = result.setup;
    // Version and command are for whoever looks at the file; the reader skips them.
    std::string out = concat("{\"version\":", json_string(header.version),
                             ",\"command\":", command_json(header.command));
    append(out, ",\"channel\":\"", channel_name(s.channel), "\",\"axis\":", axis_json(s));
    append(out, ",\"erasures\":", std::to_string(s.erasures),
           ",\"impairments\":", impairments_json(s.impairments));
    append(out, ",", seed_json(s), ",\"trials\":", std::to_string(s.trials),
           ",\"failures\":", optional_count(s.failures, "null"), ",\"shard\":");
    if (s.shard) {
        // Written as index and count, in that order: the reader insists that the first is below
        // the second.
        append(out, "[", std::to_string(s.shard->index), ",", std::to_string(s.shard->count), "]");
    } else {
        out += "null";
    }
    append(out, message_json(s), ",\"points\":[");
    // One cache serves all points, so an x that comes again under another decoder is looked up,
    // not computed.
    theories theory(s);
    for (std::size_t i = 0; i < result.points.size(); ++i)
        append(out, i > 0 ? "," : "", point_json(result, result.points[i], theory));
    return out + "]}\n";
}

}  // namespace jt65::sim
