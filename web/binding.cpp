// SPDX-License-Identifier: MIT
// The page's face of the libraries: each function reads its JavaScript arguments, calls the
// library that owns the work and hands the result back as plain objects and arrays. Field names
// follow jt65lab's JSON, so that the page and the lab can be compared name for name.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "jt65/chain/chain.h"
#include "jt65/chain/loss_note.h"
#include "jt65/driver/test_messages.h"
#include "jt65/mapping/gray.h"
#include "jt65/mapping/interleave.h"
#include "jt65/message/fields.h"
#include "jt65/message/message.h"
#include "jt65/receiver/decoder.h"
#include "jt65/receiver/outcome.h"
#include "jt65/rs/channel.h"
#include "jt65/rs/code.h"
#include "jt65/sim/fsk.h"
#include "jt65/sim/impairments.h"

namespace {

using emscripten::val;

// Runs JT65 sending, receiving and channel simulation for a web page and returns the intermediate
// stages along with the final text. Small helpers convert arrays and optional values between C++
// and JavaScript, and position_of and trace_of do the same for the decoder's trace. The results
// chain: the channel array of transmit can go to receive or spectrum as tones, and the powers of
// spectrum have the flat layout decode_spectrum reads. The code here keeps no state between calls,
// so the page passes in everything a call needs.
template <class Range>
val array_of(const Range& values) {
    val out = val::array();
    for (const auto& v : values)
        out.call<void>("push", v);
    return out;
}

// Does not refuse a wrong length: 60 values for N = 63 leave three zeros at the end, and values
// past N are ignored. A caller that needs exactly N has to check beforehand.
template <std::size_t N>
std::array<int, N> ints_of(const val& from) {
    const std::vector<int> values = emscripten::vecFromJSArray<int>(from);
    std::array<int, N> out{};
    for (std::size_t i = 0; i < N && i < values.size(); ++i)
        out[i] = values[i];
    return out;
}

// An absent value becomes null, so the page can tell it from a present 0 or empty string.
template <class T>
val or_null(const std::optional<T>& value) {
    return value ? val(*value) : val::null();
}

val transmit(const std::string& text) {
    const jt65::transmission sent = jt65::transmit(text);
    const jt65::message_fields fields = jt65::read_fields(sent.message);
    val out = val::object();
    out.set("message", sent.text);
    out.set("kind", std::string(fields.kind_name()));
    out.set("nc1", fields.nc1);
    out.set("nc2", fields.nc2);
    out.set("ng", fields.ng);
    out.set("fields", fields.describe());
    out.set("packed", array_of(sent.message));
    out.set("codeword", array_of(sent.code));
    // Computed again from the code word, to show the stage before the Gray code turns symbols into
    // tones.
    out.set("interleaved", array_of(jt65::interleave(sent.code)));
    out.set("channel", array_of(sent.tones));
    out.set("unpacked", sent.sent_back.text);
    out.set("loss", or_null(jt65::loss_note(sent)));
    return out;
}

// Decoder positions of the trace, with the slot each one arrived in.
val position_of(int position) {
    val out = val::object();
    out.set("position", position);
    // Two steps: the decoder's position becomes a code word index, and that index becomes the slot
    // it was sent in.
    out.set("index", jt65::slot_of(jt65::code_index_at(position)));
    return out;
}

// A stage the decoder left unset becomes null, while one that ran and found nothing becomes an
// empty array. Keep the two apart when adding a stage, since the page could not otherwise tell
// them from each other.
val trace_of(const rs_trace& trace) {
    val out = val::object();
    out.set("received", array_of(trace.received));
    val erasures = val::array();
    for (const int p : trace.erasures)
        erasures.call<void>("push", position_of(p));
    out.set("erasures", erasures);
    out.set("syndromes", trace.syndromes ? array_of(*trace.syndromes) : val::null());
    out.set("erasure_locator",
            trace.erasure_locator ? array_of(*trace.erasure_locator) : val::null());
    out.set("erasure_roots", or_null(trace.erasure_roots));
    val steps = val::null();
    if (trace.steps) {
        steps = val::array();
        for (const rs_trace_step& s : *trace.steps) {
            val step = val::object();
            step.set("r", s.r);
            step.set("discrepancy", s.discrepancy);
            step.set("degree", s.degree);
            step.set("changed", s.changed);
            steps.call<void>("push", step);
        }
    }
    out.set("steps", steps);
    out.set("locator", trace.locator ? array_of(*trace.locator) : val::null());
    val roots = val::null();
    if (trace.roots) {
        roots = val::array();
        for (const rs_trace_root& r : *trace.roots) {
            // Starts from position and index, so roots and corrections name their place with the
            // same fields as erasures.
            val root = position_of(r.position);
            root.set("exponent", r.exponent);
            roots.call<void>("push", root);
        }
    }
    out.set("roots", roots);
    out.set("evaluator", trace.evaluator ? array_of(*trace.evaluator) : val::null());
    val corrections = val::null();
    if (trace.corrections) {
        corrections = val::array();
        for (const rs_trace_correction& c : *trace.corrections) {
            val fix = position_of(c.position);
            fix.set("error", c.error);
            fix.set("before", c.before);
            fix.set("after", c.after);
            corrections.call<void>("push", fix);
        }
    }
    out.set("corrections", corrections);
    // The name can be a null pointer, from which a std::string must not be built.
    const char* failure = rs_failure_name(trace.failure);
    out.set("failure", failure != nullptr ? val(std::string(failure)) : val::null());
    return out;
}

// tones: the 63 symbols received, as transmitted; erased: slots the receiver distrusts.
val receive(const val& tones, const val& erased) {
    const jt65::tone_word received = ints_of<63>(tones);
    std::array<int, 63> degrayed = received;
    // Works in place, hence the copy in degrayed; -1 undoes the mapping. Deinterleaving then puts
    // the symbols back in code word order, so sending is undone from its last step to its first.
    gray_code(degrayed.data(), 63, -1);
    const jt65::code_word word = jt65::deinterleave(degrayed);
    std::vector<int> erasures;
    for (const int slot : emscripten::vecFromJSArray<int>(erased)) {
        // A Reed-Solomon code can fill at most as many erasures as it has parity symbols. Slots
        // after the first PARITY are dropped in list order, so the caller should put the most
        // doubtful ones first.
        if (erasures.size() < static_cast<std::size_t>(channel_code::PARITY))
            erasures.push_back(jt65::code_index_in(slot));
    }
    rs_trace trace;
    const jt65::decoded_word decoded = jt65::decode_traced(word, erasures, trace);
    std::vector<int> slots;
    for (const int j : decoded.corrected_positions())
        slots.push_back(jt65::slot_of(j));
    // Mapping code word indexes to slots scatters them, so they are sorted again for the page.
    // corrected_code below keeps the decoder's own order.
    std::sort(slots.begin(), slots.end());
    val out = val::object();
    out.set("degrayed", array_of(degrayed));
    out.set("deinterleaved", array_of(word));
    out.set("result", decoded.result());
    out.set("corrected", array_of(slots));
    out.set("corrected_code", array_of(decoded.corrected_positions()));
    // The message fields are set without a test for failure; the failure entry of the trace tells
    // whether one was recorded.
    out.set("packed", array_of(decoded.message));
    out.set("kind", std::string(jt65::read_fields(decoded.message).kind_name()));
    out.set("unpacked", jt65::unpack(decoded.message).text);
    out.set("trace", trace_of(trace));
    return out;
}

// The impairments as the lab's options give them; a NaN number leaves that one out.
jt65::sim::channel_impairments impairments_of(bool fading, double offset, double carrier,
                                              double noise_spread) {
    jt65::sim::channel_impairments i;
    if (fading) i.fading = jt65::sim::fading_from_name("rayleigh");
    // 0 is a value like others and sets the field; since a plain double has no empty state, NaN
    // takes that part.
    if (!std::isnan(offset)) i.offset = offset;
    if (!std::isnan(carrier)) i.carrier = carrier;
    if (!std::isnan(noise_spread)) i.noise_spread = noise_spread;
    return i;
}

// Lays the rows end to end: tone t of symbol s lands at index 64 * s + t.
val powers_of(const jt65::spectrum& s) {
    std::vector<double> flat;
    flat.reserve(jt65::SPECTRUM_SYMBOLS * jt65::SPECTRUM_TONES);
    for (const auto& row : s.power)
        flat.insert(flat.end(), row.begin(), row.end());
    // The memory view only looks at the storage of flat, which is freed on return, so the numbers
    // must be copied into an array that JavaScript owns.
    return val::global("Float64Array")
        .new_(emscripten::typed_memory_view(flat.size(), flat.data()))
        .call<val>("slice");
}

// What a receiver measures for the tones sent: 63 rows of 64 powers, flat, with the strongest
// tone of each row.
val spectrum(const val& tones, double snr_db, double seed, bool fading, double offset,
             double carrier, double noise_spread) {
    // 63 x 64 doubles take about 32 KB, much for a WebAssembly stack, so they go on the heap.
    const auto powers = std::make_unique<jt65::spectrum>();
    jt65::sim::received_spectrum(ints_of<63>(tones), snr_db,
                                 impairments_of(fading, offset, carrier, noise_spread),
                                 static_cast<std::uint64_t>(seed), *powers);
    val out = val::object();
    out.set("powers", powers_of(*powers));
    out.set("strongest", array_of(jt65::sim::strongest_tones(*powers)));
    return out;
}

// powers: 63 x 64 values, flat; decoder: a name as the lab's --decoder reads it.
val decode_spectrum(const val& powers, const std::string& decoder, double seed) {
    namespace rx = jt65::receiver;
    val out = val::object();
    const std::optional<rx::decoder_choice> choice = rx::parse_decoder(decoder);
    // An unknown name gives an object with error as its single field instead of an exception, so
    // the page has to look for error before reading the rest.
    if (!choice) {
        out.set("error", decoder + " is not a decoder; " + rx::decoder_syntax());
        return out;
    }
    // Copies the array in bulk and, unlike vecFromJSArray, does not check the type of the
    // elements.
    const std::vector<double> flat = emscripten::convertJSArrayToNumberVector<double>(powers);
    const auto received = std::make_unique<jt65::spectrum>();
    // Index 130 goes to symbol 2, tone 2. The bound ignores values past 4032, which would
    // otherwise be written outside the spectrum.
    for (std::size_t i = 0; i < flat.size() && i < 63 * 64; ++i)
        received->power[i / 64][i % 64] = flat[i];
    const rx::decode_result r =
        rx::decode_spectrum(*received, *choice, static_cast<std::uint64_t>(seed));
    out.set("decoder", rx::decoder_name(*choice));
    out.set("signal", r.front_end.signal);
    out.set("decodes", r.decodes);
    // Without a signal no outcome is worked out: the page gets result -1 and a null metric, and
    // the decoded and message fields are absent.
    if (!r.front_end.signal) {
        out.set("result", -1);
        out.set("metric", val::null());
        return out;
    }
    const rx::decode_outcome outcome = rx::outcome_of(*received, r);
    // Counts the symbols where the decoded word's tone was not the strongest, so 0 is a success
    // without corrections and -1 is a failure.
    out.set("result", r.decoded ? static_cast<int>(outcome.weaker_tones.size()) : -1);
    out.set("decoded", r.decoded);
    out.set("corrected", array_of(outcome.weaker_tones));
    out.set("packed", array_of(outcome.message));
    out.set("codeword", array_of(outcome.codeword));
    out.set("channel", array_of(jt65::to_tones(outcome.codeword)));
    out.set("kind", std::string(jt65::read_fields(outcome.message).kind_name()));
    out.set("unpacked", jt65::unpack(outcome.message).text);
    // A negative metric stands for none and becomes null. Others go out as text, which keeps the
    // trailing zeros: 0.5 is sent as 0.50000.
    if (r.metric >= 0) {
        // Five decimals, as the lab writes it.
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.5f", r.metric);
        out.set("metric", std::string(digits));
    } else {
        out.set("metric", val::null());
    }
    return out;
}

// The demo's nine messages, with their padding.
val test_messages() {
    val out = val::array();
    for (const std::string_view text : TEST_MESSAGES)
        out.call<void>("push", std::string(text));
    return out;
}

// The slot in which each code word index (channel order) is sent.
val slots() {
    val out = val::array();
    // The place in the array is the code word index and the value is its slot, so the page can map
    // either way.
    for (int j = 0; j < channel_code::N; ++j)
        out.call<void>("push", jt65::slot_of(j));
    return out;
}

}  // namespace

// The quoted names are what the page calls, so renaming one breaks its callers, while the C++
// names are free to change. Embind checks the number of arguments, so spectrum needs all seven,
// with NaN for an impairment left out.
EMSCRIPTEN_BINDINGS(jt65) {
    emscripten::function("testMessages", &test_messages);
    emscripten::function("slots", &slots);
    emscripten::function("transmit", &transmit);
    emscripten::function("receive", &receive);
    emscripten::function("spectrum", &spectrum);
    emscripten::function("decodeSpectrum", &decode_spectrum);
}
