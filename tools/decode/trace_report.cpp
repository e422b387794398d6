// SPDX-License-Identifier: MIT
#include "decode/trace_report.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/text_report.h"
#include "jt65/rs/code.h"

namespace {

using json = json_object;

// Renders the record of one decode twice, as labelled text and as a JSON object. Both follow the
// decoder's stages through optional fields: the text leaves out a stage that was not reached,
// while JSON keeps its key with null. In the text, field elements pass through power, polynomials
// through readable and coefficient_list, and long lists through wrapped before block sets them
// under a label. Both outputs give each position in the decoder's order and as an index into the
// input the user typed, which depends on the input form.
constexpr std::size_t syndromes_per_line = 6;
// The longest pair takes nine columns, so a blank remains after it; six cells make 60 columns,
// within text_width.
constexpr std::size_t syndrome_width = 10;  // "S_53=α^62" and a blank
constexpr std::size_t text_width = 68;      // after the label column

// Goes by way of the code index: the decoder's position is first mapped to the code's own order,
// then to the order of the given form.
int input_index(int position, input_form form) {
    return input_index_of(jt65::code_index_at(position), form);
}

std::string position_text(int position, input_form form) {
    return "position " + std::to_string(position) + " (input " +
           std::to_string(input_index(position, form)) + ")";
}

// "α^12", "α^0" for 1 and "0" for zero.
std::string power(const rs_codec& codec, int element) {
    // Zero is no power of α and has no logarithm, so it must be caught before the table is read.
    if (element == 0) return "0";
    return "α^" + std::to_string(codec.log_table[element]);
}

// Columns on screen: UTF-8 continuation bytes take none.
std::size_t display_width(std::string_view text) {
    // "α^12" is five bytes but four columns, because the second byte of α has the form 10xxxxxx
    // and is not counted.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    }));
}

// The pieces joined by sep, broken into lines of at most text_width columns; a line ends with the
// separator's non-blank part when one follows, and later lines are indented.
std::vector<std::string> wrapped(const std::vector<std::string>& pieces, std::string_view sep) {
    // One empty line to start with keeps lines.back() valid, and an empty list of pieces gives one
    // empty line.
    std::vector<std::string> lines{""};
    // For " + " the last non-blank is at index 1, so the mark is " +". For " " nothing is found,
    // npos + 1 wraps round to 0 and the mark is empty.
    const std::string_view mark = sep.substr(0, sep.find_last_not_of(' ') + 1);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string& line = lines.back();
        // Pieces are not split: one that does not fit moves whole to a new line. The test on i
        // keeps the first piece from leaving an empty line above it.
        if (i > 0 && display_width(line) + sep.size() + display_width(pieces[i]) > text_width) {
            line += mark;
            lines.push_back("  " + pieces[i]);
        } else {
            line += (i > 0 ? std::string(sep) : "") + pieces[i];
        }
    }
    return lines;
}

// "[α^0 α^12 α^40] (x^0 first)"
std::vector<std::string> coefficient_list(const rs_codec& codec, const std::vector<int>& poly) {
    // front() and back() below need at least one element.
    if (poly.empty()) return {"[] (x^0 first)"};
    std::vector<std::string> elements;
    for (const int c : poly)
        elements.push_back(power(codec, c));
    // The brackets join the outer elements before wrapping, so their width is counted and they
    // cannot end up alone on a line.
    elements.front().insert(0, "[");
    elements.back() += "] (x^0 first)";
    return wrapped(elements, " ");
}

// "name = 1 + α^12 x + α^40 x^2" and a tail: zero terms left out, a coefficient 1 not written.
std::vector<std::string> readable(const rs_codec& codec, std::string_view name,
                                  const std::vector<int>& poly, std::string_view tail = "") {
    std::vector<std::string> terms;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        // The index still advances past a zero term, so the exponents stay right: the list 1, 0, 1
        // reads "1 + x^2".
        if (poly[i] == 0) continue;
        const std::string x = i == 0 ? "" : i == 1 ? "x" : "x^" + std::to_string(i);
        if (poly[i] == 1) {
            terms.push_back(x.empty() ? "1" : x);
        } else {
            terms.push_back(power(codec, poly[i]) + (x.empty() ? "" : " " + x));
        }
    }
    // A polynomial that is empty or all zero reads "name = 0", and the two lines below have a term
    // to attach to.
    if (terms.empty()) terms.emplace_back("0");
    terms.front().insert(0, std::string(name) + " = ");
    terms.back() += tail;
    return wrapped(terms, " + ");
}

// The lines of both, in order.
std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Goes by the length of the list, so it is the true degree only when the last coefficient is not
// zero. Three coefficients give 2, an empty list -1.
int degree_of(const std::vector<int>& poly) {
    return static_cast<int>(poly.size()) - 1;
}

// A label, then its lines, each under the value column.
std::string block(std::string_view label, const std::vector<std::string>& lines) {
    std::string text;
    // Without lines the result is empty and even the label is left out; trace_text relies on this
    // when there is no failure to explain.
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += labelled_line(i == 0 ? label : "", lines[i]);
    return text;
}

std::string erasure_section(const rs_trace& trace, const rs_codec& codec, input_form form) {
    if (trace.erasures.empty()) return labelled_line("erasures", "none");
    std::vector<std::string> lines;
    for (const int p : trace.erasures)
        lines.push_back(position_text(p, form));
    // The locator and its root count must be set together: the count is dereferenced below without
    // a test of its own.
    if (trace.erasure_locator) {
        const std::vector<int>& gamma = *trace.erasure_locator;
        lines = joined(joined(lines, readable(codec, "erasure locator Γ(x)", gamma)),
                       coefficient_list(codec, gamma));
        lines.push_back(std::to_string(*trace.erasure_roots) +
                        (*trace.erasure_roots == 1 ? " root" : " roots") + " for degree " +
                        std::to_string(degree_of(gamma)));
    }
    return block("erasures", lines);
}

// The caller must have checked that the syndromes are there; the sections below ask the same for
// the fields of their stage.
std::string syndrome_section(const rs_trace& trace, const rs_codec& codec) {
    const std::vector<int>& s = *trace.syndromes;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i % syndromes_per_line == 0) {
            lines.emplace_back();
        } else {
            // Fills up to the next multiple of ten columns: after "S_1=α^5", seven columns, come
            // three blanks. Byte length would not do, as α takes two bytes.
            lines.back().append(syndrome_width - display_width(lines.back()) % syndrome_width, ' ');
        }
        // Numbering starts at the code's first root, not at 0: with first_root 3 the first entry
        // is S_3.
        lines.back() += "S_" + std::to_string(trace.first_root + static_cast<int>(i)) + "=" +
                        power(codec, s[i]);
    }
    if (std::all_of(s.begin(), s.end(), [](int v) { return v == 0; }))
        lines.push_back("all zero: the word is a code word");
    return block("syndromes", lines);
}

std::string step_section(const rs_trace& trace, const rs_codec& codec) {
    std::vector<std::string> lines;
    for (const rs_trace_step& step : *trace.steps) {
        lines.push_back("r=" + std::to_string(step.r) + ": discrepancy " +
                        power(codec, step.discrepancy) + ", L=" + std::to_string(step.degree) +
                        (step.changed ? ", Λ changed" : ", Λ kept"));
    }
    if (lines.empty()) lines.push_back("none: the erasures use every parity symbol");
    return block("steps", lines);
}

// Needs the roots as well as the locator, although trace_text tests the locator alone.
std::string locator_section(const rs_trace& trace, const rs_codec& codec, input_form form) {
    const std::vector<int>& lambda = *trace.locator;
    const std::string degree = ", degree " + std::to_string(degree_of(lambda));
    std::string text = block("locator", joined(readable(codec, "Λ(x)", lambda, degree),
                                               coefficient_list(codec, lambda)));
    std::vector<std::string> lines;
    for (const rs_trace_root& root : *trace.roots) {
        lines.push_back("α^" + std::to_string(root.exponent) + " -> " +
                        position_text(root.position, form));
    }
    // The two numbers side by side show whether the root search succeeded; a difference is the
    // root_count failure.
    lines.push_back(std::to_string(trace.roots->size()) + " found for degree " +
                    std::to_string(degree_of(lambda)));
    return text + block("roots", lines);
}

// The evaluator stands for the whole stage: corrections must be set whenever it is.
std::string forney_section(const rs_trace& trace, const rs_codec& codec, input_form form) {
    const std::vector<int>& omega = *trace.evaluator;
    std::string text =
        block("evaluator", joined(readable(codec, "Ω(x)", omega), coefficient_list(codec, omega)));
    std::vector<std::string> lines;
    for (const rs_trace_correction& c : *trace.corrections) {
        // The error appears as a power and as the integer the symbols use. For a zero error both
        // would read 0, so the second is dropped.
        lines.push_back(position_text(c.position, form) + ": error " + power(codec, c.error) +
                        (c.error != 0 ? " = " + std::to_string(c.error) : "") + ", symbol " +
                        std::to_string(c.before) + " -> " + std::to_string(c.after) +
                        (c.denominator_zero ? " (denominator zero)" : ""));
    }
    if (lines.empty()) lines.push_back("none");
    // The before and after values listed above are then what the stage computed, not what the word
    // became.
    if (trace.result < 0) lines.push_back("not applied: the decode failed");
    return text + block("forney", lines);
}

// Why the decode failed, in words; no lines when it did not.
std::vector<std::string> failure_reason(const rs_trace& trace) {
    switch (trace.failure) {
        case rs_failure::none:
            return {};
        case rs_failure::input_out_of_range:
            return {"a symbol, an erasure position or the erasure count lies outside",
                    "the decoder's range"};
        case rs_failure::repeated_erasure:
            return {"the erasure locator has fewer roots than erasures: an erasure list",
                    "with a repeated position"};
        case rs_failure::root_count:
            // This failure may be set only once the locator and roots are stored, since both are
            // dereferenced here.
            return {"the number of roots (" + std::to_string(trace.roots->size()) +
                        ") differs from the degree of Λ (" +
                        std::to_string(degree_of(*trace.locator)) + "):",
                    "more errors than the code can locate"};
        case rs_failure::forney_denominator_zero:
            return {"a Forney denominator Λ'(root) is zero"};
        case rs_failure::not_a_code_word:
            return {"the corrected word is no code word: not every syndrome vanishes"};
    }
    return {};
}

// Erasures, roots and corrections all take their two position keys from here, so they stay alike.
json positions_json(int position, input_form form) {
    return {{"position", position}, {"index", input_index(position, form)}};
}

// convert runs only on a value that is present. A missing one becomes null, so a reader of the
// JSON finds the same keys for every trace.
template <class T, class F>
json optional_json(const std::optional<T>& value, F&& convert) {
    return value ? convert(*value) : json(nullptr);
}

}  // namespace

std::string trace_text(const rs_trace& trace, const rs_codec& codec, input_form form) {
    std::string text =
        labelled_line("trace", "decoder order: position p holds the coefficient of x^(62-p)") +
        labelled_symbols("word", trace.received) + erasure_section(trace, codec, form);
    if (trace.syndromes) text += syndrome_section(trace, codec);
    if (trace.steps) text += step_section(trace, codec);
    if (trace.locator) text += locator_section(trace, codec, form);
    if (trace.evaluator) text += forney_section(trace, codec, form);
    return text + block("failure", failure_reason(trace));
}

// Takes no codec, unlike trace_text: elements stay integers here, and no logarithms are needed.
json_object trace_json(const rs_trace& trace, input_form form) {
    json out;
    out["received"] = trace.received;
    // Starting from an explicit array makes a word without erasures print [] rather than null.
    out["erasures"] = json::array();
    for (const int p : trace.erasures)
        out["erasures"].push_back(positions_json(p, form));
    out["syndromes"] = optional_json(trace.syndromes, [](const auto& s) { return json(s); });
    out["erasure_locator"] =
        optional_json(trace.erasure_locator, [](const auto& g) { return json(g); });
    out["erasure_roots"] = optional_json(trace.erasure_roots, [](int n) { return json(n); });
    out["steps"] = optional_json(trace.steps, [](const auto& steps) {
        json list = json::array();
        for (const rs_trace_step& s : steps) {
            list.push_back({{"r", s.r},
                            {"discrepancy", s.discrepancy},
                            {"degree", s.degree},
                            {"changed", s.changed}});
        }
        return list;
    });
    out["locator"] = optional_json(trace.locator, [](const auto& l) { return json(l); });
    out["roots"] = optional_json(trace.roots, [form](const auto& roots) {
        json list = json::array();
        for (const rs_trace_root& r : roots) {
            json item = {{"exponent", r.exponent}};
            // Merges the position keys into the item itself, so each root is one flat object with
            // exponent, position and index.
            item.update(positions_json(r.position, form));
            list.push_back(item);
        }
        return list;
    });
    out["evaluator"] = optional_json(trace.evaluator, [](const auto& o) { return json(o); });
    out["corrections"] = optional_json(trace.corrections, [form](const auto& fixes) {
        json list = json::array();
        for (const rs_trace_correction& c : fixes) {
            json item = positions_json(c.position, form);
            item.update(json{{"error", c.error}, {"before", c.before}, {"after", c.after}});
            list.push_back(item);
        }
        return list;
    });
    // The name may be a null pointer, which must not be turned into a string; it becomes JSON null
    // instead.
    const char* failure = rs_failure_name(trace.failure);
    out["failure"] = failure != nullptr ? json(failure) : json(nullptr);
    return out;
}
