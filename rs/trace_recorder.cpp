// SPDX-License-Identifier: MIT
#include <algorithm>

#include "decode_tracer.h"
#include "jt65/rs/encoder.h"

// Records the stages of one decode in an rs_trace. The constructor copies the word and the erasure
// list, and each later call stores one stage, turning logs into polynomial form where the decoder
// hands over logs. Order matters: evaluator creates the list that correction appends to,
// correction reads the symbol as received and so must run before the word is altered, and failure
// looks at the corrections already stored.
trace_recorder::trace_recorder(const rs_codec* codec, const int word[], const int era_pos[],
                               int no_eras, rs_trace& out)
    : codec_(codec), word_(word), out_(out) {
    // Without a codec there is no length to copy by, so the trace keeps its defaults.
    if (codec == nullptr) return;
    out.first_root = codec->first_root;
    // Padding is not stored: received[0] is decoder position pad_symbols.
    if (word != nullptr) out.received.assign(word, word + codec->block_length - codec->pad_symbols);
    // A count outside the model is rejected by the decoder; only a readable list is copied.
    if (era_pos != nullptr && no_eras > 0 && no_eras <= RS_PARITY)
        out.erasures.assign(era_pos, era_pos + no_eras);
}

// Entries must already be reduced to 0..n. The log of zero is n and exp_table[n] is 0, so zero
// needs no test: for n = 63, log 63 gives 0 and log 0 gives 1.
std::vector<int> trace_recorder::from_log(std::span<const int> log_form) const {
    std::vector<int> values(log_form.size());
    std::transform(log_form.begin(), log_form.end(), values.begin(),
                   [this](int e) { return codec_->exp_table[e]; });
    return values;
}

void trace_recorder::failure(rs_failure why) {
    // A zero denominator makes Forney's values meaningless; that, not the check, is the cause.
    const bool zero_denominator =
        out_.corrections &&
        std::any_of(out_.corrections->begin(), out_.corrections->end(),
                    [](const rs_trace_correction& c) { return c.denominator_zero; });
    // Only not_a_code_word is replaced; every other reason is stored as given, whatever the
    // corrections hold.
    out_.failure = why == rs_failure::not_a_code_word && zero_denominator
                       ? rs_failure::forney_denominator_zero
                       : why;
}

void trace_recorder::syndromes(std::span<const int> polynomial_form) {
    out_.syndromes.emplace(polynomial_form.begin(), polynomial_form.end());
}

void trace_recorder::erasure_locator(std::span<const int> polynomial_form, int roots) {
    out_.erasure_locator.emplace(polynomial_form.begin(), polynomial_form.end());
    out_.erasure_roots = roots;
}

void trace_recorder::step(int r, int discrepancy_log, int length) {
    // Steps run from 1 to 51 at most, so one reservation on the first call covers them all.
    if (!out_.steps) out_.steps.emplace().reserve(RS_PARITY);
    // A non-zero discrepancy always changes Λ: B(x) never vanishes, its lowest term is 1.
    const bool changed = discrepancy_log != codec_->block_length;
    out_.steps->push_back({r, codec_->exp_table[discrepancy_log], length, changed});
}

void trace_recorder::locator(std::span<const int> log_form) {
    out_.locator = from_log(log_form);
    // Berlekamp-Massey may run no step at all (51 erasures); the list is still there, empty.
    if (!out_.steps) out_.steps.emplace();
}

// The two spans run in parallel, so positions needs at least as many entries as exponents.
void trace_recorder::roots(std::span<const int> exponents, std::span<const int> positions) {
    auto& roots = out_.roots.emplace();
    for (std::size_t i = 0; i < exponents.size(); ++i)
        roots.push_back({exponents[i], positions[i]});
}

void trace_recorder::evaluator(std::span<const int> log_form) {
    out_.evaluator = from_log(log_form);
    // Reserving here means later correction calls, up to 51, need no memory, so running out shows
    // before the word is changed.
    out_.corrections.emplace().reserve(RS_PARITY);
}

void trace_recorder::correction(int position, int value, bool denominator_zero) {
    // Positions count from the start of the unshortened word. A negative index falls in the
    // padding, whose symbols are zero and have no place in word_.
    const int index = position - codec_->pad_symbols;
    const int before = index >= 0 ? word_[index] : 0;
    // Addition in GF(2^m) is XOR: 13 received with error 6 becomes 11.
    out_.corrections->push_back({position, value, before, before ^ value, denominator_zero});
}

const char* rs_failure_name(rs_failure failure) noexcept {
    switch (failure) {
        case rs_failure::none:
            return nullptr;
        case rs_failure::input_out_of_range:
            return "input_out_of_range";
        case rs_failure::repeated_erasure:
            return "repeated_erasure";
        case rs_failure::root_count:
            return "root_count";
        case rs_failure::forney_denominator_zero:
            return "forney_denominator_zero";
        case rs_failure::not_a_code_word:
            return "not_a_code_word";
    }
    return nullptr;
}
