// SPDX-License-Identifier: MIT
// The decoders of a received word, from plain hard decisions to the soft search.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "jt65/receiver/front_end.h"
#include "jt65/receiver/tone_powers.h"
#include "jt65/receiver/word.h"

namespace jt65::receiver {

enum class decoder_kind {
    hard,      // errors only, on the strongest tones
    erasures,  // the parameter's count of least reliable symbols erased, one decode
    sweep,     // one decode for each even erasure count 0..50
    soft,      // up to the parameter's count of decodes, random information sets after the first
};

struct decoder_choice {
    decoder_kind kind = decoder_kind::hard;
    int parameter = 0;
    // soft: in each set, the trusted symbols whose second strongest tone is likeliest the sent
    // value are also tried with that tone, this many of them, each with one more correction.
    int second_tones = 0;
    // soft: a quick test first scales the budget down for a word that barely stands above noise
    // (named quick:T[:S]), so that noise costs about a tenth of it.
    bool noise_test = false;
};

inline constexpr int MAX_SOFT_DECODES = 10'000'000;
inline constexpr int MAX_SECOND_TONES = 12;

// Reads "hard", "erasures:F" (F in 0..51), "sweep", "soft:T", "soft:T:S", "quick:T" or
// "quick:T:S" (T in 1..MAX_SOFT_DECODES, S in 0..MAX_SECOND_TONES); anything else gives nullopt.
std::optional<decoder_choice> parse_decoder(std::string_view name) noexcept;
// The name parse_decoder reads back ("soft:T" or "quick:T" for S = 0).
std::string decoder_name(decoder_choice choice);
// What parse_decoder reads, for messages: "hard, erasures:F (F 0..51), sweep and ...".
std::string decoder_syntax();

struct decode_result {
    bool decoded = false;                      // a code word passed the acceptance threshold
    std::array<int, 12> message{};             // its twelve message symbols
    std::array<int, WORD_SYMBOLS> codeword{};  // channel order, parity first
    double metric = -1.0;                      // its metric; -1 when no decode succeeded
    int decodes = 0;             // decodes tried: errors-and-erasures, or information sets of soft
    bool stopped = false;        // the stop request cut the search short: the best found so far
    front_end_report front_end;  // what decode_spectrum saw before decoding
};

// Decodes one word. seed drives the random information sets of soft (the same seed, the same
// result); the other decoders ignore it. hard hands out any code word it finds; the others only
// one whose metric reaches ACCEPT_METRIC. None hands out a constant word, which only a carrier
// or a dead channel produces. Never fails on any input. Setting *stop, from any thread, ends a
// soft search within a few hundred decodes (the others are short anyway).
decode_result decode_word(const received_word& word, decoder_choice choice, std::uint64_t seed,
                          const std::atomic<bool>* stop = nullptr) noexcept;
// The same on the prepared spectrum (prepare_spectrum); a spectrum without a signal is not
// decoded at all (front_end.signal false, no decodes).
decode_result decode_spectrum(const spectrum& received, decoder_choice choice, std::uint64_t seed,
                              const std::atomic<bool>* stop = nullptr) noexcept;

}  // namespace jt65::receiver
