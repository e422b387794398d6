// SPDX-License-Identifier: MIT
#include "jt65/sim/channel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "jt65/sim/fsk.h"

namespace jt65::sim {

namespace {

// Turns 63 sent symbols into the received word of one trial. pass_channel copies the sent word and
// clears the flags, then hands over to the model for the point's kind: three of them alter the
// copy in place, while fsk makes the symbols anew from the sent word. Random draws come from the
// caller's stream, so changing their number or order changes the results for a given seed.
constexpr std::array<std::pair<channel_kind, std::string_view>, 5> names{{
    {channel_kind::errors, "errors"},
    {channel_kind::zeros, "zeros"},
    {channel_kind::ser, "ser"},
    {channel_kind::snr, "snr"},
    {channel_kind::noise, "noise"},
}};

int whole(double x) noexcept {
    // Rounds to the nearest count and keeps it within the word: 64.2 gives 63, -3 gives 0.
    return std::clamp(static_cast<int>(std::lround(x)), 0, 63);
}

// A uniformly random value other than the one sent.
int other_value(int sent, rng_stream& rng) noexcept {
    // The offset is 1..63, never a multiple of 64, so the result differs from sent: 60 with a draw
    // of 10 gives 71 & 63 = 7.
    return (sent + 1 + static_cast<int>(rng.below(63))) & 63;
}

// The first count entries of a uniform random permutation of 0..62 (partial Fisher-Yates).
std::array<int, 63> random_positions(int count, rng_stream& rng) noexcept {
    std::array<int, 63> order;
    for (int i = 0; i < 63; ++i)
        order[i] = i;
    // Step i swaps in one of the entries i..62, so the chosen positions are distinct; count must
    // not exceed 63.
    for (int i = 0; i < count; ++i)
        std::swap(order[i], order[i + static_cast<int>(rng.below(63 - i))]);
    return order;
}

void symbol_errors(const channel_point& point, rng_stream& rng, channel_word& out) noexcept {
    const int errors = whole(point.x);
    // Errors take precedence: 40 of them leave room for at most 23 erasures.
    const int erasures = std::clamp(point.erasures, 0, std::min(MAX_ERASURES, 63 - errors));
    // One draw serves both groups, so no position is both an error and an erasure.
    const std::array<int, 63> order = random_positions(errors + erasures, rng);
    for (int i = 0; i < errors; ++i)
        out.symbols[order[i]] = other_value(out.symbols[order[i]], rng);
    for (int i = 0; i < erasures; ++i) {
        const int at = order[errors + i];
        // An erased symbol may take any of the 64 values, the sent one included.
        out.symbols[at] = static_cast<int>(rng.below(64));
        out.erasures[i] = at;
    }
    // Only the first erasure_count entries of erasures are meaningful.
    out.erasure_count = erasures;
}

void zeros(const channel_point& point, channel_word& out) noexcept {
    const int count = whole(point.x);
    std::fill(out.symbols.end() - count, out.symbols.end(), 0);
}

void independent_errors(const channel_point& point, rng_stream& rng, channel_word& out) noexcept {
    const double p = std::clamp(point.x, 0.0, 1.0);
    for (int& symbol : out.symbols)
        if (rng.uniform() < p) symbol = other_value(symbol, rng);
}

void fsk(const channel_point& point, const std::array<int, 63>& sent, rng_stream& rng,
         bool want_spectrum, channel_word& out) noexcept {
    // Noise alone is a signal of zero energy; point.x plays no part.
    const double es_n0 =
        point.kind == channel_kind::noise ? 0.0 : es_n0_ratio(es_n0_db_of_snr(point.x));
    // The shortcut knows only white noise: an impaired channel is always measured in full.
    if (want_spectrum || point.impairments.any()) {
        fsk_spectrum(sent, es_n0, point.impairments, rng, out.spectrum);
        // The decisions come from the same spectrum that soft decoders see, so the two agree.
        out.symbols = strongest_tones(out.spectrum);
        out.has_spectrum = true;
    } else {
        // out.spectrum is not written here; has_spectrum stays false to say so.
        out.symbols = fsk_hard_decisions(sent, es_n0, rng);
    }
}

}  // namespace

std::string_view channel_name(channel_kind kind) noexcept {
    for (const auto& [k, name] : names)
        if (k == kind) return name;
    return "errors";
}

std::optional<channel_kind> channel_from_name(std::string_view name) noexcept {
    for (const auto& [kind, n] : names)
        if (n == name) return kind;
    return std::nullopt;
}

void pass_channel(const channel_point& point, const std::array<int, 63>& sent, rng_stream& rng,
                  bool want_spectrum, channel_word& out) noexcept {
    // The caller may reuse out from trial to trial, so symbols, count and flag are all set afresh.
    out.symbols = sent;
    for (int& symbol : out.symbols)
        symbol &= 63;
    out.erasure_count = 0;
    out.has_spectrum = false;
    switch (point.kind) {
        case channel_kind::errors:
            symbol_errors(point, rng, out);
            break;
        case channel_kind::zeros:
            zeros(point, out);
            break;
        case channel_kind::ser:
            independent_errors(point, rng, out);
            break;
        case channel_kind::snr:
        case channel_kind::noise:
            fsk(point, sent, rng, want_spectrum, out);
            break;
    }
}

// A NaN fails the comparisons in every case and is rejected. Counts must be whole and fit the word
// with the erasures: 40 with 23 passes, 40 with 24 does not.
bool point_in_range(channel_kind kind, double x, int erasures) noexcept {
    switch (kind) {
        case channel_kind::errors:
        case channel_kind::zeros:
            return x == std::floor(x) && x >= 0 && x + erasures <= 63;
        case channel_kind::ser:
            return x >= 0 && x <= 1;
        case channel_kind::snr:
            return std::abs(x) <= MAX_SNR_DB;
        case channel_kind::noise:
            return x == 0;  // no point on an axis; written as null
    }
    return false;
}

}  // namespace jt65::sim
