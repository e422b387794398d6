// SPDX-License-Identifier: MIT
// The quick noise test of quick:T on seeded words: the statistic it reads (each symbol's strongest
// bin over the noise, squared and summed) for pure noise and for words at the given SNRs, its
// separation from noise in noise spreads, the share of each budget the words earn, and what
// quick:10000 spends on noise words through the whole receiver (half-bin readings included).
//
//   noise_statistic [WORDS [SNR_DB...]]   defaults 2000, -26.5 -26 -25.5
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "jt65/receiver/decoder.h"
#include "jt65/sim/fsk.h"
#include "noise_budget.h"
#include "received_words.h"

namespace {

using namespace jt65;

constexpr int BUDGET = 10000;
constexpr double NOISE = -300.0;  // dB: a word of pure noise

struct spread {
    double mean = 0.0;
    double deviation = 0.0;
};

spread describe(const char* label, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    double sum = 0.0;
    double squares = 0.0;
    for (const double v : values) {
        sum += v;
        squares += v * v;
    }
    const double n = static_cast<double>(values.size());
    const spread s{sum / n, std::sqrt(squares / n - (sum / n) * (sum / n))};
    const auto at = [&](double q) { return values[static_cast<std::size_t>(q * (n - 1))]; };
    std::printf("%-10s mean %7.1f  sd %5.1f  p5 %7.1f  p50 %7.1f  p95 %7.1f", label, s.mean,
                s.deviation, at(0.05), at(0.5), at(0.95));
    return s;
}

// The statistic and the share of the budget each word earns.
void sample(double snr_db, long words, const char* label) {
    std::vector<double> energies;
    double earned = 0.0;
    long full = 0;
    for (long t = 0; t < words; ++t) {
        const receiver::received_word word =
            bench_words::received_at(snr_db, static_cast<std::uint64_t>(t)).word;
        energies.push_back(receiver::strongest_energy(word));
        const int budget = receiver::earned_budget(word, BUDGET);
        earned += budget;
        full += budget == BUDGET;
    }
    const spread s = describe(label, energies);
    const receiver::noise_energy noise = receiver::PLAIN_NOISE_ENERGY;
    std::printf("  %.2f spreads above noise; earned %.3f of the budget, all of it %.1f %%\n",
                (s.mean - noise.mean) / noise.spread,
                earned / (static_cast<double>(words) * BUDGET),
                100.0 * static_cast<double>(full) / static_cast<double>(words));
}

// Decodes and outcomes of quick:10000 on noise spectra through decode_spectrum.
void spend_on_noise(long words) {
    const receiver::decoder_choice quick = *receiver::parse_decoder("quick:10000");
    auto powers = std::make_unique<spectrum>();
    double decodes = 0.0;
    long half_bin = 0;
    long decoded = 0;
    for (long t = 0; t < words; ++t) {
        sim::rng_stream rng(2, 0, static_cast<std::uint64_t>(t));
        sim::fsk_spectrum(std::array<int, 63>{}, 0.0, rng, *powers);
        const receiver::decode_result r =
            receiver::decode_spectrum(*powers, quick, static_cast<std::uint64_t>(t));
        decodes += r.decodes;
        half_bin += r.front_end.half_bin;
        decoded += r.decoded;
    }
    std::printf(
        "quick:%d on %ld noise spectra: %.0f decodes a word (%.3f of the budget), "
        "%ld read half a bin off too, %ld decoded\n",
        BUDGET, words, decodes / static_cast<double>(words),
        decodes / (static_cast<double>(words) * BUDGET), half_bin, decoded);
}

}  // namespace

int main(int argc, char** argv) {
    const long words = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    if (words <= 1) {
        std::fprintf(stderr, "noise_statistic: WORDS must be at least 2\n");
        return 2;
    }
    std::vector<double> snrs;
    for (int a = 2; a < argc; ++a)
        snrs.push_back(std::strtod(argv[a], nullptr));
    if (snrs.empty()) snrs = {-26.5, -26.0, -25.5};

    std::printf("strongest bin of each symbol over the noise, squared and summed; %ld words\n",
                words);
    sample(NOISE, words, "noise");
    for (const double snr : snrs) {
        char label[32];
        std::snprintf(label, sizeof label, "%g dB", snr);
        sample(snr, words, label);
    }
    spend_on_noise(words);
    return 0;
}
