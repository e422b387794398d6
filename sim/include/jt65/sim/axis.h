// SPDX-License-Identifier: MIT
// The quantity on the x axis. The snr channel takes its points as the SNR in 2500 Hz, as Es/N0
// or as Eb/N0, all in dB; every other channel has a single quantity of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "jt65/sim/channel_kind.h"

namespace jt65::sim {

enum class snr_axis {
    snr,    // SNR in dB in 2500 Hz
    es_n0,  // energy per channel symbol over the noise density, dB
    eb_n0,  // energy per message bit: 63 symbols carry 72 bits, Eb/N0 = Es/N0 + 10 log10(63/72)
};

// "snr", "esn0", "ebn0": also the option that takes such points, without its dashes.
std::string_view snr_axis_name(snr_axis axis) noexcept;
std::optional<snr_axis> snr_axis_from_name(std::string_view name) noexcept;

// Es/N0 in dB at a point of the axis.
double es_n0_db_at(snr_axis axis, double x) noexcept;

// The SNR in 2500 Hz the channel runs at for a point of the axis. Exact on the snr axis; on the
// others rounded to 1e-9 dB, so that a point gives the same trials whichever axis names it.
double snr_db_at(snr_axis axis, double x) noexcept;

// The point's quantity in words, for a plot's axis and the table's header: "Es/N0 (dB)",
// "Symbol errors per word (plus 4 erasures)"; empty for the noise channel, which has no axis.
std::string axis_title(channel_kind channel, snr_axis axis, int erasures);

// The name of the points' column in the table and CSV: "snr_db", "esn0_db", "ebn0_db", "errors",
// "zeros", "p" (the ser channel's probability), or "x" for the noise channel.
std::string_view axis_column(channel_kind channel, snr_axis axis) noexcept;

}  // namespace jt65::sim
