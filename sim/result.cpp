// SPDX-License-Identifier: MIT
#include "jt65/sim/result.h"

#include <algorithm>
#include <cmath>

#include "jt65/sim/fsk.h"
#include "jt65/sim/theory.h"

namespace jt65::sim {

double point_result::word_error_rate() const {
    return trials > 0 ? static_cast<double>(not_decoded()) / static_cast<double>(trials) : 0.0;
}

namespace {

// Unknown without a word to count over (a shard with no trials of its own), as when not counted.
std::optional<double> per_word(const std::optional<long>& count, long trials, int per_trial) {
    if (!count || trials <= 0) return std::nullopt;
    return static_cast<double>(*count) / (static_cast<double>(trials) * per_trial);
}

}  // namespace

std::optional<double> point_result::symbol_error_rate() const {
    return per_word(symbol_errors, trials, 63);
}

std::optional<double> point_result::bit_error_rate() const {
    return per_word(bit_errors, trials, 72);
}

std::optional<double> point_result::ml_lower_rate() const {
    return per_word(ml_lower, trials, 1);
}

double point_result::words_per_second() const {
    // No time at all: a merged point none of whose parts was timed; its rate is unknown.
    if (seconds <= 0) return 0.0;
    // A point too quick for the clock still gets a finite rate.
    return static_cast<double>(trials) / std::max(seconds, 1e-9);
}

namespace {

std::optional<double> snr_theory(const channel_impairments& impairments, double es_n0) noexcept {
    if (!impairments.any()) return word_error_beyond_t(fsk64_symbol_error(es_n0));
    const bool fading_alone = impairments.fading && !impairments.offset && !impairments.carrier &&
                              !impairments.noise_spread;
    if (fading_alone) return word_error_beyond_t(fsk64_rayleigh_symbol_error(es_n0));
    return std::nullopt;
}

}  // namespace

std::optional<double> theory_at(const simulation_setup& setup, double x) noexcept {
    switch (setup.channel) {
        case channel_kind::errors:
            return word_error_for_errors(static_cast<int>(std::lround(x)), setup.erasures);
        case channel_kind::ser:
            return word_error_beyond_t(x);
        case channel_kind::snr:
            return snr_theory(setup.impairments,
                              es_n0_ratio(es_n0_db_of_snr(snr_db_at(setup.axis, x))));
        case channel_kind::zeros:
        case channel_kind::noise:
            return std::nullopt;
    }
    return std::nullopt;
}

void list_by_decoder(simulation_result& result) {
    std::vector<std::string> order;
    for (const point_result& p : result.points)
        if (std::find(order.begin(), order.end(), p.decoder) == order.end())
            order.push_back(p.decoder);
    const auto rank = [&order](const point_result& p) {
        return std::find(order.begin(), order.end(), p.decoder) - order.begin();
    };
    std::stable_sort(
        result.points.begin(), result.points.end(),
        [&rank](const point_result& a, const point_result& b) { return rank(a) < rank(b); });
}

}  // namespace jt65::sim
