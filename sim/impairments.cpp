// SPDX-License-Identifier: MIT
#include "jt65/sim/impairments.h"

#include "jt65/sim/report.h"

namespace jt65::sim {

// Translates fading kinds to and from their names, words ranges and impairments for output, and
// checks a set of impairments against a channel. The name ignores its argument because there is
// one kind; a second needs both lookups extended.
std::string_view fading_name(fading_kind) noexcept {
    return "rayleigh";
}

std::optional<fading_kind> fading_from_name(std::string_view name) noexcept {
    if (name == "rayleigh") return fading_kind::rayleigh;
    return std::nullopt;
}

std::string range_text(const value_range& range) {
    return "a number of " + std::string(range.unit) + " " + shortest_number(range.low) + ".." +
           shortest_number(range.high);
}

// An empty set suits every channel. Otherwise one impairment acting on the signal decides for the
// whole set: a carrier alone passes on the noise channel, a carrier with fading does not.
bool impairments_apply(channel_kind kind, const channel_impairments& impairments) noexcept {
    if (!impairments.any()) return true;
    return impairment_applies(kind, impairments.fading || impairments.offset);
}

std::string describe_impairments(const channel_impairments& impairments) {
    std::string out;
    const auto add = [&out](const std::string& text) { out += (out.empty() ? "" : ", ") + text; };
    if (impairments.fading) add("fading " + std::string(fading_name(*impairments.fading)));
    // Tests presence, not value, so an offset set to 0 is still listed.
    if (impairments.offset) add("offset " + shortest_number(*impairments.offset) + " bins");
    if (impairments.carrier) add("carrier " + shortest_number(*impairments.carrier) + " dB");
    if (impairments.noise_spread)
        add("noise spread " + shortest_number(*impairments.noise_spread) + " dB");
    return out;
}

}  // namespace jt65::sim
