// SPDX-License-Identifier: MIT
#include "jt65/receiver/decoder.h"

#include <algorithm>
#include <charconv>

#include "candidate_search.h"
#include "jt65/receiver/metric.h"
#include "jt65/receiver/reliability.h"
#include "jt65/rs/encoder.h"
#include "noise_budget.h"
#include "offset.h"
#include "soft_search.h"

namespace jt65::receiver {
namespace {

// Turns a decoder's name into a choice and back, and runs that choice on a word or a whole
// spectrum. Each word gets one candidate_search, which the chosen decoder feeds and which keeps
// the best code word; its translates are weighed last, then the metric decides whether the word is
// handed out. A spectrum is prepared first and read on the bins, and only if that gives no decode
// is it read half a bin off, in both directions.
constexpr int MESSAGE_START = RS_PARITY;

// The number must fill the rest of the name: "erasures:12x" stops at the x and is refused, as are
// an empty count, an overflow and a value outside low..high.
std::optional<int> count_after(std::string_view name, std::string_view prefix, int low, int high) {
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        value < low || value > high)
        return std::nullopt;
    return value;
}

void erase_least_reliable(const received_word& word, candidate_search& search, int count) {
    const std::array<int, WORD_SYMBOLS> order = reliability_order(word);
    search.decode(word.first, std::span<const int>(order.data(), static_cast<std::size_t>(count)));
}

// At most 26 decodes, with 0, 2, ... 50 erasures, taken as growing prefixes of one order; the
// search keeps the best word across them and ends the loop early once it is certain.
void sweep(const received_word& word, candidate_search& search) {
    const std::array<int, WORD_SYMBOLS> order = reliability_order(word);
    for (int count = 0; count < RS_PARITY && !search.certain(); count += 2)
        search.decode(word.first,
                      std::span<const int>(order.data(), static_cast<std::size_t>(count)));
}

// A decode handed out beats one that is not; otherwise the better metric wins.
bool better(const decode_result& a, const decode_result& b) noexcept {
    if (a.decoded != b.decoded) return a.decoded;
    return a.metric > b.metric;
}

// Half a bin off, the tone lies between two bins, and which side is which the powers cannot
// tell: a word read one bin off is no code word, so both readings are decoded, and the better
// decode is kept. Each reading has the whole budget.
decode_result decode_half_bin(const prepared_spectrum& prepared, decoder_choice choice,
                              std::uint64_t seed, const std::atomic<bool>* stop) noexcept {
    // Starts undecoded with metric -1, so a reading that finds no code word does not replace it.
    decode_result best;
    int decodes = 0;
    for (const int direction : {+1, -1}) {
        spectrum combined;
        combine_half_bin(prepared.power, direction, combined);
        received_word word = read_word(combined);
        word.noise_spread = HALF_BIN_NOISE_SPREAD;
        const decode_result r = decode_word(word, choice, seed, stop);
        decodes += r.decodes;
        if (better(r, best)) best = r;
        if (r.stopped) {
            // Set on best, not taken from r, because the reading kept may be the other one, which
            // ran to its end.
            best.stopped = true;
            break;
        }
    }
    // Written after the loop, since taking over r also takes over the count of that reading alone.
    best.decodes = decodes;
    return best;
}

}  // namespace

std::optional<decoder_choice> parse_decoder(std::string_view name) noexcept {
    if (name == "hard") return decoder_choice{decoder_kind::hard, 0};
    if (name == "sweep") return decoder_choice{decoder_kind::sweep, 0};
    if (auto f = count_after(name, "erasures:", 0, RS_PARITY))
        return decoder_choice{decoder_kind::erasures, *f};
    for (const auto& [prefix, noise_test] : {std::pair{"soft:", false}, {"quick:", true}}) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = name.substr(std::string_view(prefix).size());
        const std::size_t colon = rest.find(':');
        // For "soft:1000:4" the colon is at 4, so T is read from "1000" and S from ":4". Without a
        // colon substr takes all of rest.
        const auto t = count_after(rest.substr(0, colon), "", 1, MAX_SOFT_DECODES);
        if (!t) return std::nullopt;
        decoder_choice choice{decoder_kind::soft, *t, 0, noise_test};
        if (colon == std::string_view::npos) return choice;
        // A colon promises a count: "soft:1000:" is refused, not read as S = 0.
        const auto s = count_after(rest.substr(colon), ":", 0, MAX_SECOND_TONES);
        if (!s) return std::nullopt;
        choice.second_tones = *s;
        return choice;
    }
    return std::nullopt;
}

std::string decoder_syntax() {
    std::string text = "hard, erasures:F (F 0..";
    text += std::to_string(RS_PARITY) + "), sweep, soft:T[:S] and quick:T[:S] (T 1..";
    text += std::to_string(MAX_SOFT_DECODES) + ", S 0..";
    text += std::to_string(MAX_SECOND_TONES) + ")";
    return text;
}

std::string decoder_name(decoder_choice choice) {
    switch (choice.kind) {
        case decoder_kind::hard:
            return "hard";
        case decoder_kind::erasures:
            return "erasures:" + std::to_string(choice.parameter);
        case decoder_kind::sweep:
            return "sweep";
        case decoder_kind::soft: {
            std::string name =
                (choice.noise_test ? "quick:" : "soft:") + std::to_string(choice.parameter);
            // S = 0 is left out, so "soft:1000:0" comes back as "soft:1000", which parses to the
            // same choice.
            if (choice.second_tones > 0) name += ':' + std::to_string(choice.second_tones);
            return name;
        }
    }
    return "hard";
}

decode_result decode_word(const received_word& word, decoder_choice choice, std::uint64_t seed,
                          const std::atomic<bool>* stop) noexcept {
    candidate_search search(word);
    bool stopped = false;
    switch (choice.kind) {
        case decoder_kind::hard:
            search.decode(word.first, {});
            break;
        case decoder_kind::erasures:
            // A choice need not come from parse_decoder. Unclamped, a negative count would become
            // a huge span size, and one above 51 would be refused by decode.
            erase_least_reliable(word, search, std::clamp(choice.parameter, 0, RS_PARITY));
            break;
        case decoder_kind::sweep:
            sweep(word, search);
            break;
        case decoder_kind::soft:
            stopped = soft_search(
                word, search,
                choice.noise_test ? earned_budget(word, choice.parameter) : choice.parameter, seed,
                stop, {.second_tones = choice.second_tones});
            break;
    }
    // Needs the best word of all the decodes, so it comes after them; it does nothing when none
    // was found and adds nothing to the decode count.
    search.try_translates();
    decode_result result;
    result.decodes = search.decodes();
    result.stopped = stopped;
    if (!search.found()) return result;
    result.metric = search.best_metric();
    result.codeword = search.best();
    // Parity comes first in channel order, so the message is positions 51 to 62.
    for (int i = 0; i < 12; ++i)
        result.message[i] = result.codeword[MESSAGE_START + i];
    // A word below the threshold still leaves its metric and symbols in the result, with decoded
    // false; better() ranks such results by metric.
    result.decoded = choice.kind == decoder_kind::hard || result.metric >= ACCEPT_METRIC;
    return result;
}

decode_result decode_spectrum(const spectrum& received, decoder_choice choice, std::uint64_t seed,
                              const std::atomic<bool>* stop) noexcept {
    prepared_spectrum prepared;
    prepare_spectrum(received, prepared);
    decode_result result;
    if (prepared.report.signal) result = decode_word(read_word(prepared.power), choice, seed, stop);
    // A stop request also rules out the half-bin readings, which would otherwise start two more
    // searches.
    if (prepared.report.half_bin && !result.decoded && !result.stopped) {
        decode_result half = decode_half_bin(prepared, choice, seed, stop);
        // Added before the comparison, so that half.decodes is the total whichever result is kept.
        half.decodes += result.decodes;
        if (better(half, result)) result = half;
        result.decodes = half.decodes;
        result.stopped = half.stopped;
    }
    // Comes last because taking over half would overwrite the report with an empty one.
    result.front_end = prepared.report;
    return result;
}

}  // namespace jt65::receiver
