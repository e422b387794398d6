// SPDX-License-Identifier: MIT
#include "jt65/sim/trial.h"

#include <algorithm>
#include <bit>

#include "jt65/chain/chain.h"
#include "jt65/sim/likelihood.h"

namespace jt65::sim {

// Runs one simulated transmission and scores a set of decoders on the same received word.
// run_trial takes or draws a message, encodes it, passes it through the channel into the caller's
// workspace, then compares each decoder's result with what was sent. The helpers do the scoring: a
// negative result is a failure, and any other counts as decoded only when all twelve symbols
// match.
outcome classify(int result, const std::array<int, 12>& sent,
                 const std::array<int, 12>& received) noexcept {
    if (result < 0) return outcome::failed;
    return received == sent ? outcome::decoded : outcome::wrong;
}

// Xor leaves a one wherever two six-bit symbols differ: 5 against 6 is 101 ^ 110 = 011, two
// errors. The mask caps the total at 72.
int bit_errors(const std::array<int, 12>& a, const std::array<int, 12>& b) noexcept {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += std::popcount(static_cast<unsigned>((a[i] ^ b[i]) & 63));
    return count;
}

std::array<int, 12> message_as_received(const std::array<int, 63>& symbols) noexcept {
    tone_word tones;
    for (int slot = 0; slot < 63; ++slot)
        tones[slot] = symbols[slot] & 63;
    // The channel word holds parity at 0..50 and the message at 51..62.
    const code_word word = from_tones(tones);
    std::array<int, 12> message;
    std::copy(word.end() - 12, word.end(), message.begin());
    return message;
}

// Counts errors outside the erasures only; an erased slot is skipped even when its symbol is
// wrong.
int symbol_errors(const channel_word& received, const std::array<int, 63>& sent) noexcept {
    std::array<bool, 63> erased{};
    for (int i = 0; i < received.erasure_count; ++i)
        erased[received.erasures[i]] = true;
    int count = 0;
    for (int slot = 0; slot < 63; ++slot)
        count += !erased[slot] && received.symbols[slot] != (sent[slot] & 63);
    return count;
}

std::array<int, 63> transmitted_word(const std::array<int, 12>& message) noexcept {
    return to_tones(encode(message));
}

int run_trial(const channel_point& point, const trial_key& key,
              const std::optional<std::array<int, 12>>& message, std::span<const decoder> decoders,
              bool want_spectrum, trial_workspace& work, std::span<decoder_outcome> outcomes,
              const std::atomic<bool>* stop) {
    // One stream serves the message first and the channel after it, so changing the order of draws
    // changes what a key reproduces.
    rng_stream rng(key.seed, key.point, key.trial);
    std::array<int, 12> sent;
    if (message) {
        sent = *message;
    } else {
        for (int& symbol : sent)
            symbol = static_cast<int>(rng.below(64));
    }
    const std::array<int, 63> on_air = transmitted_word(sent);
    pass_channel(point, on_air, rng, want_spectrum, work.received);

    const channel_word& got = work.received;
    const decoder_input word{
        got.symbols,
        std::span<const int>(got.erasures.data(), static_cast<std::size_t>(got.erasure_count)),
        got.has_spectrum ? &got.spectrum : nullptr, stop};
    // Weighed once for every decoder that reports its candidate.
    const bool weighs_candidates =
        got.has_spectrum && std::any_of(decoders.begin(), decoders.end(),
                                        [](const decoder& d) { return d.reports_candidate; });
    // Stays empty without a spectrum or a reporting decoder, and ml_lower is then left unset.
    const std::optional<double> sent_likelihood =
        weighs_candidates ? log_likelihood(point, got.spectrum, on_air) : std::nullopt;
    for (std::size_t d = 0; d < decoders.size(); ++d) {
        // Keyed by the decoder's index, so one decoder's draws never shift another's.
        rng_stream own(key.seed, key.point, key.trial, 1 + d);
        decoder_output out;
        const int result = decoders[d].decode(word, own, out);
        const outcome verdict = classify(result, sent, out.message);
        // A failed decode is charged the bit errors of the uncorrected message.
        const std::array<int, 12>& handed_on =
            verdict == outcome::failed ? message_as_received(got.symbols) : out.message;
        // The caller must supply at least as many outcomes as decoders.
        outcomes[d] = {verdict, bit_errors(sent, handed_on), std::nullopt};
        if (decoders[d].reports_candidate && sent_likelihood) {
            outcomes[d].ml_lower =
                beats_sent_word(point, got.spectrum, on_air, *sent_likelihood, out.candidate);
        }
    }
    return symbol_errors(got, on_air);
}

}  // namespace jt65::sim
