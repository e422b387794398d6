// SPDX-License-Identifier: MIT
#include "jt65/sim/axis.h"

#include <array>
#include <cmath>
#include <utility>

#include "jt65/sim/fsk.h"

namespace jt65::sim {

namespace {

// Converts points between the SNR, Es/N0 and Eb/N0 scales and supplies the names, titles and
// columns that go with them. Es/N0 is the common scale: snr_db_at first goes there through
// es_n0_db_at, then takes off a fixed offset. Both name lookups share this table, so a name that
// is written reads back as the same axis.
constexpr std::array<std::pair<snr_axis, std::string_view>, 3> names{{
    {snr_axis::snr, "snr"},
    {snr_axis::es_n0, "esn0"},
    {snr_axis::eb_n0, "ebn0"},
}};

// Es/N0 - Eb/N0 in dB: a word's energy spread over 72 bits instead of 63 symbols.
double es_over_eb_db() noexcept {
    // 63 Es = 72 Eb, so Es/Eb = 72/63, about 0.58 dB.
    return 10.0 * std::log10(72.0 / 63.0);
}

// Es/N0 - SNR in dB, as the channel relates them.
double es_over_snr_db() noexcept {
    // The value at 0 dB is the offset itself, provided the conversion is a plain shift in dB.
    return es_n0_db_of_snr(0.0);
}

}  // namespace

std::string_view snr_axis_name(snr_axis axis) noexcept {
    for (const auto& [a, name] : names)
        if (a == axis) return name;
    return "snr";
}

// The match is exact, case included; an unknown name gives nullopt and no default axis.
std::optional<snr_axis> snr_axis_from_name(std::string_view name) noexcept {
    for (const auto& [axis, n] : names)
        if (n == name) return axis;
    return std::nullopt;
}

double es_n0_db_at(snr_axis axis, double x) noexcept {
    switch (axis) {
        case snr_axis::snr:
            return es_n0_db_of_snr(x);
        case snr_axis::es_n0:
            return x;
        case snr_axis::eb_n0:
            return x + es_over_eb_db();
    }
    return x;
}

double snr_db_at(snr_axis axis, double x) noexcept {
    // An SNR is passed through unrounded, so its bits stay those the caller gave.
    if (axis == snr_axis::snr) return x;
    constexpr double grain = 1e9;  // per dB
    // The engine keys a point's random stream by the bits of this value. Rounding to 1e-9 dB
    // removes last-digit noise from the sums, so equal points on different axes share a stream. A
    // difference of -1e-12 rounds to -0, which + 0.0 turns into +0.
    return std::round((es_n0_db_at(axis, x) - es_over_snr_db()) * grain) / grain + 0.0;
}

std::string axis_title(channel_kind channel, snr_axis axis, int erasures) {
    switch (channel) {
        case channel_kind::errors: {
            std::string title = "Symbol errors per word";
            // Only this channel's title mentions erasures, as in "Symbol errors per word (plus 10
            // erasures)".
            if (erasures > 0) {
                title.append(" (plus ").append(std::to_string(erasures)).append(" erasures)");
            }
            return title;
        }
        case channel_kind::zeros:
            return "Last symbols set to 0";
        case channel_kind::ser:
            return "Symbol error probability";
        case channel_kind::snr:
            if (axis == snr_axis::es_n0) return "Es/N0 (dB)";
            if (axis == snr_axis::eb_n0) return "Eb/N0 (dB)";
            return "SNR in 2500 Hz (dB)";
        case channel_kind::noise:
            return "";
    }
    return "";
}

// The axis counts only for the snr channel. The views point at literals, so they stay valid.
std::string_view axis_column(channel_kind channel, snr_axis axis) noexcept {
    switch (channel) {
        case channel_kind::errors:
            return "errors";
        case channel_kind::zeros:
            return "zeros";
        case channel_kind::ser:
            return "p";
        case channel_kind::snr:
            if (axis == snr_axis::es_n0) return "esn0_db";
            if (axis == snr_axis::eb_n0) return "ebn0_db";
            return "snr_db";
        case channel_kind::noise:
            return "x";
    }
    return "x";
}

}  // namespace jt65::sim
