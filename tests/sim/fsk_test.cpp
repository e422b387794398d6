// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "jt65/sim/fsk.h"
#include "jt65/sim/theory.h"
#include "statistics.h"

namespace {

using namespace jt65::sim;

using sim_tests::CHI2_999_DF63;
using sim_tests::random_word;
using sim_tests::Z999;

TEST(Fsk, ReferenceBandwidthOffset) {
    // 10 log10(2500 * 4096 / 11025) = 10 log10(928.798...) = 29.6792...
    EXPECT_NEAR(es_n0_db_of_snr(-25.0), -25.0 + 29.6792, 1e-4);
    EXPECT_DOUBLE_EQ(es_n0_ratio(10.0), 10.0);
}

TEST(Fsk, SymbolErrorProbabilityKnownValues) {
    struct row {
        double db, expected;
    };
    for (const row r : {row{6, 0.5170}, row{7, 0.3949}, row{8, 0.2696}})
        EXPECT_NEAR(fsk64_symbol_error(es_n0_ratio(r.db)), r.expected, 5e-5) << r.db << " dB";
    // Without signal every one of the 64 bins is equally likely to be the strongest.
    EXPECT_NEAR(fsk64_symbol_error(0.0), 63.0 / 64.0, 1e-12);
    // Far above the threshold the first term of the sum dominates: 63/2 e^(-s/2), the next
    // term is smaller by about e^(-s/6) * 31 * 2/3.
    const double s = 60.0;
    const double first = 31.5 * std::exp(-s / 2);
    EXPECT_NEAR(fsk64_symbol_error(s) / first, 1.0, 1e-3);
}

// Powers per bin: noise bins are unit exponentials, the signal bin has mean 1 + Es/N0 and
// variance 1 + 2 Es/N0.
TEST(Fsk, SpectrumBinPowersHaveTheirMeans) {
    rng_stream rng(11, 0, 0);
    const double es_n0 = 4.0;
    jt65::spectrum spectrum;
    double signal = 0, noise = 0;
    constexpr int words = 100;
    for (int w = 0; w < words; ++w) {
        const auto sent = random_word(rng);
        fsk_spectrum(sent, es_n0, rng, spectrum);
        for (int s = 0; s < 63; ++s)
            for (int t = 0; t < 64; ++t) {
                ASSERT_GE(spectrum.power[s][t], 0.0);
                (t == sent[s] ? signal : noise) += spectrum.power[s][t];
            }
    }
    const double n_signal = 63.0 * words, n_noise = 63.0 * 63 * words;
    EXPECT_NEAR(signal / n_signal, 1 + es_n0, Z999 * std::sqrt((1 + 2 * es_n0) / n_signal));
    EXPECT_NEAR(noise / n_noise, 1.0, Z999 * std::sqrt(1.0 / n_noise));
}

struct decision_counts {
    long symbols = 0;
    std::vector<long> by_offset = std::vector<long>(64, 0);  // (decided - sent) mod 64
    long wrong() const { return symbols - by_offset[0]; }
};

template <class Decide>
decision_counts count_decisions(double es_n0, int words, std::uint64_t seed, Decide decide) {
    decision_counts counts;
    for (int w = 0; w < words; ++w) {
        rng_stream rng(seed, 0, static_cast<std::uint64_t>(w));
        const auto sent = random_word(rng);
        const auto decided = decide(sent, es_n0, rng);
        for (int s = 0; s < 63; ++s)
            ++counts.by_offset[(decided[s] - sent[s]) & 63];
        counts.symbols += 63;
    }
    return counts;
}

decision_counts full_channel(double es_n0, int words, std::uint64_t seed) {
    jt65::spectrum spectrum;
    return count_decisions(es_n0, words, seed, [&](const auto& sent, double s, rng_stream& rng) {
        fsk_spectrum(sent, s, rng, spectrum);
        return strongest_tones(spectrum);
    });
}

decision_counts shortcut(double es_n0, int words, std::uint64_t seed) {
    return count_decisions(es_n0, words, seed, [](const auto& sent, double s, rng_stream& rng) {
        return fsk_hard_decisions(sent, s, rng);
    });
}

// The full 64-bin channel measures the theory's symbol error rate, so the theory that checks
// the --snr word error rates is not checked against itself.
TEST(Fsk, FullChannelErrorRateMatchesTheory) {
    for (const double db : {5.0, 7.0, 9.0}) {
        const double p = fsk64_symbol_error(es_n0_ratio(db));
        const decision_counts c = full_channel(es_n0_ratio(db), 300, 21);
        const double n = static_cast<double>(c.symbols);
        EXPECT_NEAR(c.wrong() / n, p, Z999 * std::sqrt(p * (1 - p) / n)) << db << " dB";
    }
}

// The shortcut must give the decisions of the 64 bins: the same probability of each offset
// (0 = right, 1..63 = a wrong tone), compared by a chi-square test of homogeneity.
TEST(Fsk, ShortcutDecisionsHaveTheFullChannelsDistribution) {
    for (const double db : {4.0, 7.0, 10.0}) {
        const decision_counts full = full_channel(es_n0_ratio(db), 300, 31);
        const decision_counts fast = shortcut(es_n0_ratio(db), 300, 32);
        const double n1 = static_cast<double>(full.symbols), n2 = static_cast<double>(fast.symbols);
        double chi2 = 0;
        for (int k = 0; k < 64; ++k) {
            const double pooled = (full.by_offset[k] + fast.by_offset[k]) / (n1 + n2);
            if (pooled == 0) continue;
            const double e1 = pooled * n1, e2 = pooled * n2;
            chi2 += (full.by_offset[k] - e1) * (full.by_offset[k] - e1) / e1 +
                    (fast.by_offset[k] - e2) * (fast.by_offset[k] - e2) / e2;
        }
        EXPECT_LT(chi2, CHI2_999_DF63) << db << " dB";
        const double p = fsk64_symbol_error(es_n0_ratio(db));
        EXPECT_NEAR(fast.wrong() / n2, p, Z999 * std::sqrt(p * (1 - p) / n2)) << db << " dB";
    }
}

}  // namespace
