// SPDX-License-Identifier: MIT
// What a simulation was asked to do and what it counted: the one result type every writer and
// the shard merge work on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "jt65/sim/axis.h"
#include "jt65/sim/channel.h"

namespace jt65::sim {

struct shard_slice {
    long index;  // 0-based
    long count;
};

struct simulation_setup {
    channel_kind channel = channel_kind::errors;
    snr_axis axis = snr_axis::snr;  // what the snr channel's points are; the channel runs in SNR
    int erasures = 0;
    channel_impairments impairments;  // snr and noise channels only
    std::vector<double> points;       // on the axis
    std::uint64_t seed = 1;
    // A pooled result: the seeds of its runs, seed then unused; empty for a single run.
    std::vector<std::uint64_t> pooled_seeds;
    long trials = 10000;           // per point, at most
    std::optional<long> failures;  // end a point once this many words did not decode
    std::optional<shard_slice> shard;
    std::optional<std::array<int, 12>> message;  // a fixed payload instead of random ones
};

// The counts of one decoder at one point.
struct point_result {
    double x = 0;
    std::string decoder = "hard";
    long trials = 0;
    long decoded = 0;
    long failed = 0;
    long wrong = 0;
    double seconds = 0;  // wall-clock time of the point
    // Wrong hard decisions, of 63 per word (declared erasures not counted), and wrong bits of
    // the 72 message bits handed on: the decoded message, or the message symbols of the hard
    // decisions when the decoder gives up. Absent in results from before they were counted.
    std::optional<long> symbol_errors;
    std::optional<long> bit_errors;
    bool partial = false;  // stopped early: the point's first trials, in trial order
    // Words on which the decoder's best candidate was another word at least as likely as the one
    // sent: maximum likelihood fails on those too, so ml_lower / trials bounds its word error
    // rate from below. Only for decoders that report their candidate, on white noise alone or
    // with Rayleigh fading alone.
    std::optional<long> ml_lower;

    long not_decoded() const { return failed + wrong; }
    double word_error_rate() const;
    double words_per_second() const;
    // Unknown where the count is, or there is no trial to count over.
    std::optional<double> symbol_error_rate() const;
    std::optional<double> bit_error_rate() const;
    std::optional<double> ml_lower_rate() const;
};

struct simulation_result {
    simulation_setup setup;
    bool named_decoders = false;       // writers show each series' decoder
    std::vector<point_result> points;  // point by point, decoder by decoder within a point
    bool interrupted = false;          // stopped early: the last point shown may be partial
};

// Lists the points decoder by decoder, in the order the decoders first appear, each series in
// point order (the engine counts them point by point).
void list_by_decoder(simulation_result& result);

// The theory for a bounded-distance decoder at point x (on the axis) of the setup's channel, or
// nothing (the zeros and noise channels, and impairments other than fading alone).
std::optional<double> theory_at(const simulation_setup& setup, double x) noexcept;

}  // namespace jt65::sim
