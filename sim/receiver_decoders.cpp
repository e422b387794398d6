// SPDX-License-Identifier: MIT
#include "jt65/sim/receiver_decoders.h"

#include <algorithm>

#include "jt65/chain/chain.h"
#include "jt65/receiver/decoder.h"

namespace jt65::sim {

// Turns decoder names into the decoders a simulation runs. A name the receiver's parser accepts
// becomes either the hard decoder or a wrapper that hands a word's spectrum to the receiver. The
// list form resolves names in order through the single form, checks each result against the
// decoders already taken and the channel, and stops at the first fault.
std::optional<decoder> decoder_named(std::string_view name) {
    const std::optional<receiver::decoder_choice> choice = receiver::parse_decoder(name);
    if (!choice) return std::nullopt;
    if (choice->kind == receiver::decoder_kind::hard) return hard_decoder();
    const receiver::decoder_choice chosen = *choice;
    auto decode = [chosen](const decoder_input& word, rng_stream& rng, decoder_output& out) {
        // Without tone powers there is nothing to be soft about.
        if (word.spectrum == nullptr) return -1;
        const receiver::decode_result result =
            receiver::decode_spectrum(*word.spectrum, chosen, rng.next(), word.stop);
        out.message = result.message;
        // A negative metric leaves out.candidate as it was. The return value follows
        // result.decoded alone, so a word can fail and still hand over a candidate.
        if (result.metric >= 0.0) out.candidate = to_tones(result.codeword);
        return result.decoded ? 0 : -1;
    };
    return decoder{receiver::decoder_name(chosen), decode, true, true};
}

namespace {

decoder_list::fault fault_of(const std::optional<decoder>& d, const std::vector<decoder>& listed,
                             bool powers) {
    using enum decoder_list::fault;
    if (!d) return unknown;
    // The resolved names are compared, not the text that was asked for. This needs d to hold a
    // decoder, hence the unknown test first.
    if (std::any_of(listed.begin(), listed.end(),
                    [&](const decoder& e) { return e.name == d->name; }))
        return twice;
    if (d->needs_spectrum && !powers) return needs_powers;
    return none;
}

}  // namespace

decoder_list decoders_named(std::span<const std::string_view> names, channel_kind channel) {
    const bool powers = channel == channel_kind::snr || channel == channel_kind::noise;
    decoder_list list;
    for (const std::string_view name : names) {
        std::optional<decoder> d = decoder_named(name);
        list.error = fault_of(d, list.decoders, powers);
        if (list.error != decoder_list::fault::none) {
            list.name = name;
            return list;
        }
        list.decoders.push_back(std::move(*d));
    }
    return list;
}

}  // namespace jt65::sim
