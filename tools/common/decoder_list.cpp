// SPDX-License-Identifier: MIT
#include "common/decoder_list.h"

#include <algorithm>
#include <string>

#include "common/usage_error.h"
#include "jt65/receiver/decoder.h"
#include "jt65/sim/receiver_decoders.h"

std::string decoder_choices() {
    return "the decoders are " + jt65::receiver::decoder_syntax();
}

std::vector<jt65::sim::decoder> parse_decoder_list(const option_value& option,
                                                   jt65::sim::channel_kind channel) {
    const bool powers =
        channel == jt65::sim::channel_kind::snr || channel == jt65::sim::channel_kind::noise;
    const std::string where =
        "simulate: --decoder (argument " + std::to_string(option.value_index) + ")";
    std::vector<jt65::sim::decoder> decoders;
    std::string_view rest = option.value;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        std::optional<jt65::sim::decoder> d = jt65::sim::decoder_named(name);
        if (!d) {
            throw usage_error(where + ": " + quote_token(name) + " is not a decoder; " +
                              decoder_choices());
        }
        if (std::ranges::any_of(decoders, [&](const auto& e) { return e.name == d->name; }))
            throw usage_error(where + ": " + quote_token(name) + " is listed twice");
        if (d->needs_spectrum && !powers) {
            throw usage_error(where + ": " + quote_token(name) +
                              " reads tone powers, which only --snr and --noise measure");
        }
        decoders.push_back(std::move(*d));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return decoders;
}
