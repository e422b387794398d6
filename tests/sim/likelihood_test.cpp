// SPDX-License-Identifier: MIT
// The likelihood the simulation weighs a decoder's candidate with: exact values of the Rician
// term, the channels it is known on, and what counts as maximum likelihood failing too.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "jt65/chain/chain.h"
#include "jt65/sim/fsk.h"
#include "jt65/sim/likelihood.h"

namespace {

using namespace jt65;
using namespace jt65::sim;

std::array<int, 63> word_of(int first_symbol) {
    std::array<int, 12> message{};
    message[0] = first_symbol;
    message[5] = 17;
    return to_tones(encode(message));
}

bool beats(const channel_point& point, const jt65::spectrum& powers,
           const std::array<int, 63>& sent, const std::optional<std::array<int, 63>>& candidate) {
    return beats_sent_word(point, powers, sent, *log_likelihood(point, powers, sent), candidate);
}

channel_point white_noise(double snr_db) {
    return {channel_kind::snr, snr_db, 0, {}};
}

// With every bin empty but one, the words differ by ln I0(2 sqrt(Es/N0 p)) of that bin alone.
// The known-answer values: I0(1) = 1.2660658777520082, I0(5) = 27.239871823604442,
// I0(20) = 43558282.559553534, I0(50) = 2.9325537838493363e20 (where the asymptotic series
// takes over).
TEST(Likelihood, RicianTermHasTheBesselValues) {
    const double snr_db = -20.0;
    const double es_n0 = es_n0_ratio(es_n0_db_of_snr(snr_db));
    const std::array<int, 63> sent = word_of(1);
    for (const auto& [x, i0] : {std::pair{1.0, 1.2660658777520082},
                                {5.0, 27.239871823604442},
                                {20.0, 43558282.559553534},
                                {50.0, 2.9325537838493363e20}}) {
        auto powers = std::make_unique<jt65::spectrum>();
        powers->power[7][sent[7]] = x * x / (4 * es_n0);
        const auto ll = log_likelihood(white_noise(snr_db), *powers, sent);
        ASSERT_TRUE(ll.has_value());
        EXPECT_NEAR(*ll, std::log(i0), 1e-9 * std::log(i0)) << "x = " << x;
    }
}

// Under Rayleigh fading the signal's bin is exponential of mean 1 + Es/N0 against a noise bin of
// mean 1: the ratio of the densities is e^(p Es/N0 / (1 + Es/N0)) / (1 + Es/N0), the same factor
// for every word but the exponent.
TEST(Likelihood, RayleighTermIsTheExponentialRatio) {
    channel_point point = white_noise(-20.0);
    point.impairments.fading = fading_kind::rayleigh;
    const double es_n0 = es_n0_ratio(es_n0_db_of_snr(-20.0));
    const std::array<int, 63> sent = word_of(1);
    for (const double p : {0.5, 3.0, 40.0}) {
        auto powers = std::make_unique<jt65::spectrum>();
        powers->power[7][sent[7]] = p;
        const auto ll = log_likelihood(point, *powers, sent);
        ASSERT_TRUE(ll.has_value());
        EXPECT_NEAR(*ll, p * es_n0 / (1 + es_n0), 1e-12 * p) << "p = " << p;
    }
}

TEST(Likelihood, KnownOnWhiteNoiseAndRayleighFadingAlone) {
    struct row {
        const char* name;
        channel_point point;
        bool known;
    };
    channel_point fading = white_noise(-22);
    fading.impairments.fading = fading_kind::rayleigh;
    channel_point offset = white_noise(-22);
    offset.impairments.offset = 0.25;
    channel_point carrier = white_noise(-22);
    carrier.impairments.carrier = 10;
    channel_point spread = white_noise(-22);
    spread.impairments.noise_spread = 3;
    channel_point faded_and_off = fading;
    faded_and_off.impairments.offset = 0.25;
    const row rows[] = {
        {"white noise", white_noise(-22), true},
        {"rayleigh fading", fading, true},
        {"offset", offset, false},
        {"carrier", carrier, false},
        {"noise spread", spread, false},
        {"fading and offset", faded_and_off, false},
        {"noise alone", {channel_kind::noise, 0, 0, {}}, false},
        {"symbol errors", {channel_kind::errors, 3, 0, {}}, false},
    };
    const auto powers = std::make_unique<jt65::spectrum>();
    for (const row& r : rows) {
        EXPECT_EQ(log_likelihood(r.point, *powers, word_of(1)).has_value(), r.known) << r.name;
    }
}

// A candidate counts against maximum likelihood only when it is another word and explains the
// powers at least as well; the likelihood grows with the power of every tone a word takes.
TEST(Likelihood, CandidateBeatsTheSentWordOnlyWhenAnotherAndAsLikely) {
    const std::array<int, 63> sent = word_of(1);
    const std::array<int, 63> other = word_of(2);
    channel_point fading = white_noise(-24);
    fading.impairments.fading = fading_kind::rayleigh;
    for (const channel_point& point : {white_noise(-24), fading}) {
        auto powers = std::make_unique<jt65::spectrum>();
        for (int s = 0; s < 63; ++s)
            for (int t = 0; t < 64; ++t)
                powers->power[s][t] = 1.0 + 0.01 * t;
        // Where the words differ, one symbol favours each; everywhere else they tie.
        int favouring_sent = -1, favouring_other = -1;
        for (int s = 0; s < 63; ++s) {
            if (sent[s] == other[s]) continue;
            if (favouring_sent < 0) {
                favouring_sent = s;
            } else if (favouring_other < 0) {
                favouring_other = s;
            }
            powers->power[s][sent[s]] = powers->power[s][other[s]] = 2.0;
        }
        ASSERT_GE(favouring_other, 0);
        const auto tip = [&](int s, const std::array<int, 63>& to, double power) {
            powers->power[s][to[s]] = power;
        };
        EXPECT_EQ(beats(point, *powers, sent, other), true) << "a tie";
        EXPECT_EQ(beats(point, *powers, sent, sent), false) << "the sent word itself";
        EXPECT_EQ(beats(point, *powers, sent, std::nullopt), false) << "no candidate";
        tip(favouring_sent, sent, 3.0);
        EXPECT_EQ(beats(point, *powers, sent, other), false) << "sent more likely";
        tip(favouring_other, other, 3.5);
        EXPECT_EQ(beats(point, *powers, sent, other), true) << "other more likely";
    }
}

// Drawn through the channel well above the decoders' limits, the sent word explains the powers
// better than any other word tried.
TEST(Likelihood, SentWordIsTheLikeliestAtHighSnr) {
    channel_point fading = white_noise(-12);
    fading.impairments.fading = fading_kind::rayleigh;
    for (const channel_point& point : {white_noise(-18), fading}) {
        for (std::uint64_t trial = 0; trial < 20; ++trial) {
            rng_stream rng(5, 0, trial);
            const std::array<int, 63> sent = word_of(static_cast<int>(trial));
            auto powers = std::make_unique<jt65::spectrum>();
            fsk_spectrum(sent, es_n0_ratio(es_n0_db_of_snr(point.x)), point.impairments, rng,
                         *powers);
            for (int other = 0; other < 64; ++other) {
                if (other == static_cast<int>(trial)) continue;
                EXPECT_EQ(beats(point, *powers, sent, word_of(other)), false)
                    << "trial " << trial << ", other " << other;
            }
        }
    }
}

}  // namespace
