// SPDX-License-Identifier: MIT
#include "jt65/sim/trial.h"

#include "chain_tables.h"
#include "jt65/rs/channel.h"

namespace jt65::sim {

outcome classify(int result, const std::array<int, 12>& sent,
                 const std::array<int, 12>& received) noexcept {
    if (result < 0) return outcome::failed;
    return received == sent ? outcome::decoded : outcome::wrong;
}

std::array<int, 63> transmitted_word(const std::array<int, 12>& message) noexcept {
    const chain_tables& t = mapping_tables();
    std::array<int, 63> codeword;
    rs_encode(message.data(), codeword.data());
    std::array<int, 63> sent;
    for (int slot = 0; slot < 63; ++slot)
        sent[slot] = t.gray[codeword[t.codeword_index[slot]]];
    return sent;
}

void run_trial(const channel_point& point, const trial_key& key,
               const std::optional<std::array<int, 12>>& message, std::span<const decoder> decoders,
               bool want_spectrum, trial_workspace& work, std::span<outcome> outcomes,
               const std::atomic<bool>* stop) {
    rng_stream rng(key.seed, key.point, key.trial);
    std::array<int, 12> sent;
    if (message) {
        sent = *message;
    } else {
        for (int& symbol : sent)
            symbol = static_cast<int>(rng.below(64));
    }
    pass_channel(point, transmitted_word(sent), rng, want_spectrum, work.received);

    const channel_word& got = work.received;
    const received_word word{
        got.symbols,
        std::span<const int>(got.erasures.data(), static_cast<std::size_t>(got.erasure_count)),
        got.has_spectrum ? &got.spectrum : nullptr, stop};
    for (std::size_t d = 0; d < decoders.size(); ++d) {
        rng_stream own(key.seed, key.point, key.trial, 1 + d);
        std::array<int, 12> decoded{};
        const int result = decoders[d].decode(word, own, decoded);
        outcomes[d] = classify(result, sent, decoded);
    }
}

}  // namespace jt65::sim
