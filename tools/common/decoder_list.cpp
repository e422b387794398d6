// SPDX-License-Identifier: MIT
#include "common/decoder_list.h"

#include <string>

#include "common/usage_error.h"
#include "jt65/receiver/decoder.h"
#include "jt65/sim/receiver_decoders.h"

// Turns the comma-separated value of --decoder into decoders. The text is only split here;
// decoders_named judges the names against the channel and hands back either the decoders or a
// fault with the name at issue, which becomes a usage_error.
std::string decoder_choices() {
    return "the decoders are " + jt65::receiver::decoder_syntax();
}

std::vector<jt65::sim::decoder> parse_decoder_list(const option_value& option,
                                                   jt65::sim::channel_kind channel) {
    std::vector<std::string_view> names;
    // Empty items are kept, so they are judged as names too: "hard,,sweep" gives "hard", "" and
    // "sweep", and "hard," gives "hard" and "". The names are views into the option's value.
    for (std::string_view rest = option.value;;) {
        const std::size_t comma = rest.find(',');
        names.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    jt65::sim::decoder_list list = jt65::sim::decoders_named(names, channel);
    const std::string where = "simulate: --decoder (argument " +
                              std::to_string(option.value_index) + "): " + quote_token(list.name);
    switch (list.error) {
        case jt65::sim::decoder_list::fault::none:
            return std::move(list.decoders);
        case jt65::sim::decoder_list::fault::unknown:
            throw usage_error(where + " is not a decoder; " + decoder_choices());
        case jt65::sim::decoder_list::fault::twice:
            throw usage_error(where + " is listed twice");
        case jt65::sim::decoder_list::fault::needs_powers:
            throw usage_error(where + " reads tone powers, which only --snr and --noise measure");
    }
    return {};
}
