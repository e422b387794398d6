// SPDX-License-Identifier: MIT
// The chain stage by stage, and a message or a received word through all of it.
#include <pybind11/stl.h>

#include <algorithm>
#include <vector>

#include "arrays.h"
#include "bindings.h"
#include "jt65/jt65.h"

namespace jt65py {

namespace {

// Offers the single codec stages and the whole encode and decode paths to Python. Arguments are
// read into fixed-size arrays or checked integers, a jt65 function runs on them, and its result
// goes back as an array, a list, a dict or a plain value. Stages that share a signature are
// wrapped by templates, so bind_chain only names the stage and its argument. Words may arrive in
// code word order or in slot order; the decoder works in the first, so positions are mapped on the
// way in and mapped back on the way out.
constexpr int LAST_SYMBOL = channel_code::N - 1;
// With 6 bits to a symbol, 1 << 6 is 64 and the highest value is 63.
constexpr int LAST_VALUE = (1 << channel_code::SYMBOL_BITS) - 1;

// The tone_word and code_word a Python caller passes: 63 symbols 0..63.
std::array<int, 63> word_of(py::handle object, std::string_view name) {
    return int_row<63>(object, name, 0, LAST_VALUE);
}

// The result has one dimension whose length is that of values: 12 symbols give shape (12,), a word
// gives (63,).
py::array_t<std::int64_t> row_array(const auto& values) {
    return int64_array(values, {static_cast<py::ssize_t>(values.size())});
}

// Applies a function of one value to every value of an array of any shape.
template <class F>
py::array_t<std::int64_t> each_value(py::handle object, std::string_view name, F&& f) {
    // Converted first so that the shape is known. int_values then gets the array's own shape as
    // the expected one, which leaves only the kind and range of the values to be checked.
    const py::array array = py::module_::import("numpy").attr("asarray")(object);
    const std::vector<py::ssize_t> shape(array.shape(), array.shape() + array.ndim());
    int_array read = int_values(array, name, shape, 0, LAST_VALUE);
    for (int& v : read.values)
        v = f(v);
    return int64_array(read.values, shape);
}

// A stage from one word of 63 symbols to another.
template <class F>
void def_word_stage(py::module_& m, const char* name, const char* arg, F stage) {
    // The lambda keeps arg as a bare pointer for as long as the function exists, so callers must
    // pass a string literal or something that lives as long.
    m.def(
        name, [arg, stage](py::handle word) { return row_array(stage(word_of(word, arg))); },
        py::arg(arg));
}

// Between code word indices and slots, both 0..62.
template <class F>
void def_index_map(py::module_& m, const char* name, const char* arg, F map) {
    m.def(
        name,
        [arg, map](py::handle value) {
            // The range is compared between Python ints, so even one too large for a long long,
            // such as 2**100, gets a message that shows its value: 63 for index reads "'index' =
            // 63 is outside 0..62". A bool or another type skips this and is refused by whole.
            if (py::isinstance<py::int_>(value) && !py::isinstance<py::bool_>(value)) {
                const auto n = py::reinterpret_borrow<py::int_>(value);
                if (n < py::int_(0) || n > py::int_(LAST_SYMBOL)) {
                    throw py::value_error(argument(arg) + " = " + py::repr(n).cast<std::string>() +
                                          " is outside 0.." + std::to_string(LAST_SYMBOL));
                }
            }
            return map(static_cast<int>(whole(value, arg, 0, LAST_SYMBOL)));
        },
        py::arg(arg));
}

// An optional that holds an empty container becomes an empty list, so None only means that there
// is no value.
py::object optional_list(const auto& value) {
    return value ? py::object(py::cast(*value)) : py::object(py::none());
}

// None for a stage the decode did not reach, else a list of its items as dicts.
template <class T, class F>
py::object optional_items(const std::optional<std::vector<T>>& items, F&& item_dict) {
    if (!items) return py::none();
    py::list list;
    for (const T& item : *items)
        list.append(item_dict(item));
    return list;
}

// The trace with positions also as indices into the input, as jt65lab's --json writes it.
py::dict trace_dict(const rs_trace& trace, bool codeword) {
    // The trace counts positions in the decoder's own way. code_index_at turns one into a code
    // word index, and slot_of turns that into a slot when the caller's word was in slot order, so
    // "index" points into the caller's own input.
    const auto positions = [codeword](int position) {
        const int j = jt65::code_index_at(position);
        py::dict item;
        item["position"] = position;
        item["index"] = codeword ? j : jt65::slot_of(j);
        return item;
    };
    py::dict out;
    out["received"] = trace.received;
    py::list erasures;
    for (const int p : trace.erasures)
        erasures.append(positions(p));
    out["erasures"] = erasures;
    out["syndromes"] = optional_list(trace.syndromes);
    out["erasure_locator"] = optional_list(trace.erasure_locator);
    out["erasure_roots"] = optional_list(trace.erasure_roots);
    out["steps"] = optional_items(trace.steps, [](const rs_trace_step& s) {
        py::dict step;
        step["r"] = s.r;
        step["discrepancy"] = s.discrepancy;
        step["degree"] = s.degree;
        step["changed"] = s.changed;
        return step;
    });
    out["locator"] = optional_list(trace.locator);
    out["roots"] = optional_items(trace.roots, [&](const rs_trace_root& r) {
        py::dict root;
        root["exponent"] = r.exponent;
        // Merges the position and index keys into the root's own dict. The temporary dict lives
        // until the loop ends, which keeps key and value valid.
        for (const auto& [key, value] : positions(r.position))
            root[key] = value;
        return root;
    });
    out["evaluator"] = optional_list(trace.evaluator);
    out["corrections"] = optional_items(trace.corrections, [&](const rs_trace_correction& c) {
        py::dict fix = positions(c.position);
        fix["error"] = c.error;
        fix["before"] = c.before;
        fix["after"] = c.after;
        return fix;
    });
    // A null name means no failure and becomes None; py::str must not be given a null pointer.
    const char* failure = rs_failure_name(trace.failure);
    out["failure"] = failure != nullptr ? py::object(py::str(failure)) : py::object(py::none());
    return out;
}

// The stages all come from one transmit call, so packed, codeword and channel belong to the same
// message. The kind and nc1, nc2 and ng are read back from the packed symbols, not from the text.
py::dict encode_message(py::handle text) {
    const jt65::transmission sent = jt65::transmit(message_text(text_of(text, "text"), "text"));
    const jt65::message_fields fields = jt65::read_fields(sent.message);
    py::dict out;
    out["message"] = sent.text;
    out["kind"] = fields.kind_name();
    out["nc1"] = fields.nc1;
    out["nc2"] = fields.nc2;
    out["ng"] = fields.ng;
    out["packed"] = row_array(sent.message);
    out["codeword"] = row_array(sent.code);
    out["channel"] = row_array(sent.tones);
    out["unpacked"] = sent.sent_back.text;
    out["cq_number"] = sent.sent_back.cq_number;
    out["note"] = jt65::loss_note(sent);
    return out;
}

// codeword sets the order for the symbols, the erasures and the corrected positions alike. In slot
// order an erasure s goes in as code_index_in(s), and a corrected index j comes back as
// slot_of(j). A failed decode raises nothing: the dict is still filled from the decoder's message,
// and "failure" has to be looked at.
py::dict decode_word(py::handle symbols, py::handle erasures, bool codeword, bool trace) {
    const std::array<int, 63> input = word_of(symbols, codeword ? "codeword" : "channel");
    std::vector<int> erased = index_list(erasures, "erasures", LAST_SYMBOL, channel_code::PARITY);
    if (!codeword) {
        for (int& i : erased)
            i = jt65::code_index_in(i);
    }
    const jt65::code_word word = codeword ? input : jt65::from_tones(input);
    // Filled only by decode_traced; without trace it stays unused and the dict holds None.
    rs_trace steps;
    const jt65::decoded_word decoded =
        trace ? jt65::decode_traced(word, erased, steps) : jt65::decode(word, erased);
    std::vector<int> corrected;
    for (const int j : decoded.corrected_positions())
        corrected.push_back(codeword ? j : jt65::slot_of(j));
    // Sorted after the mapping, because ascending code word indices need not give ascending slots.
    std::ranges::sort(corrected);
    const jt65::unpacked_message text = jt65::unpack(decoded.message);
    py::dict out;
    out["result"] = decoded.result();
    out["corrected"] = corrected;
    out["packed"] = row_array(decoded.message);
    out["kind"] = jt65::read_fields(decoded.message).kind_name();
    out["unpacked"] = text.text;
    out["cq_number"] = text.cq_number;
    out["failure"] = decoded.failure;
    out["trace"] = trace ? py::object(trace_dict(steps, codeword)) : py::object(py::none());
    return out;
}

// The bare decoder: word, erasures and corrected positions are all code word indices, so nothing
// is mapped, and the 12 message symbols are not unpacked to text.
py::dict rs_decode(py::handle received, py::handle erasures) {
    const std::array<int, 63> word = word_of(received, "word");
    const std::vector<int> erased =
        index_list(erasures, "erasures", LAST_SYMBOL, channel_code::PARITY);
    const jt65::decoded_word decoded = jt65::decode(word, erased);
    py::dict out;
    out["message"] = row_array(decoded.message);
    const auto positions = decoded.corrected_positions();
    // Copied to a vector so that pybind11 turns it into a list.
    out["corrected"] = std::vector<int>(positions.begin(), positions.end());
    out["failure"] = decoded.failure;
    return out;
}

}  // namespace

std::string message_text(std::string_view text, std::string_view name) {
    constexpr std::string_view blanks = " \t\n\r\v\f";
    std::string joined;
    // Each pass takes one word. For the last one find_first_of may return npos, which min cuts to
    // the size; the next search then finds nothing and ends the loop. " CQ  K1ABC " gives words at
    // 1..2 and 5..9, joined as "CQ K1ABC".
    for (std::size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;) {
        const std::size_t end = std::min(text.find_first_of(blanks, start), text.size());
        if (!joined.empty()) joined += ' ';
        joined += text.substr(start, end - start);
        start = text.find_first_not_of(blanks, end);
    }
    if (joined.empty()) throw py::value_error(argument(name) + " holds no message");
    // Measured after joining, so surplus blanks do not count towards the limit.
    if (joined.size() > static_cast<std::size_t>(MESSAGE_LENGTH)) {
        throw py::value_error(argument(name) + " has " + std::to_string(joined.size()) +
                              " characters, at most " + std::to_string(MESSAGE_LENGTH) +
                              " are allowed");
    }
    return joined;
}

void bind_chain(py::module_& m) {
    // The dicts of decode and rs_decode hold a decode_failure as it is, which pybind11 can convert
    // only when this type is registered.
    py::enum_<jt65::decode_failure>(m, "DecodeFailure", "Why a word was not decoded")
        .value("NONE", jt65::decode_failure::none)
        .value("SYMBOL_OUT_OF_RANGE", jt65::decode_failure::symbol_out_of_range)
        .value("TOO_MANY_ERASURES", jt65::decode_failure::too_many_erasures)
        .value("ERASURE_OUT_OF_RANGE", jt65::decode_failure::erasure_out_of_range)
        .value("DUPLICATE_ERASURE", jt65::decode_failure::duplicate_erasure)
        .value("ROOT_COUNT", jt65::decode_failure::root_count)
        .value("NOT_A_CODE_WORD", jt65::decode_failure::not_a_code_word)
        .value("NO_CODEC", jt65::decode_failure::no_codec);
    m.def(
        "describe", [](jt65::decode_failure f) { return std::string(jt65::describe(f)); },
        py::arg("failure"));

    // Texts and symbols are taken as plain handles, so a wrong argument reaches the module's own
    // checks and gets a message with its name instead of pybind11's signature error.
    m.def("encode", &encode_message, py::arg("text"));
    m.def("decode", &decode_word, py::arg("symbols"), py::arg("erasures") = py::none(),
          py::arg("codeword") = false, py::arg("trace") = false);

    m.def(
        "pack",
        [](py::handle text) {
            return row_array(jt65::pack(message_text(text_of(text, "text"), "text")));
        },
        py::arg("text"));
    m.def(
        "unpack",
        [](py::handle symbols) {
            return jt65::unpack(int_row<12>(symbols, "symbols", 0, LAST_VALUE)).text;
        },
        py::arg("symbols"));
    m.def(
        "rs_encode",
        [](py::handle message) {
            return row_array(jt65::encode(int_row<12>(message, "message", 0, LAST_VALUE)));
        },
        py::arg("message"));
    m.def("rs_decode", &rs_decode, py::arg("word"), py::arg("erasures") = py::none());
    def_word_stage(m, "interleave", "word", jt65::interleave);
    def_word_stage(m, "deinterleave", "slots", jt65::deinterleave);
    def_word_stage(m, "to_tones", "word", jt65::to_tones);
    def_word_stage(m, "from_tones", "tones", jt65::from_tones);
    m.def(
        "gray_encode",
        [](py::handle values) { return each_value(values, "values", jt65::gray_encode); },
        py::arg("values"));
    m.def(
        "gray_decode",
        [](py::handle tones) { return each_value(tones, "tones", jt65::gray_decode); },
        py::arg("tones"));
    // The two maps are inverse to each other, and both go through the same 0..62 check.
    def_index_map(m, "slot_of", "index", jt65::slot_of);
    def_index_map(m, "code_index_in", "slot", jt65::code_index_in);
}

}  // namespace jt65py
