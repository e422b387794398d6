// SPDX-License-Identifier: MIT
// Whether a quick test could tell noise from a weak signal before the soft search spends its
// budget: the strongest bin of each symbol, in units of the word's noise estimate, summed over
// the 63 symbols, for pure noise and for words at the given SNRs (seeded words as the receiver
// benchmarks make them). Prints each distribution's mean, spread and percentiles, and the
// separation from noise in noise standard deviations.
//
//   noise_statistic [WORDS [SNR_DB...]]   defaults 2000, -26.5 -26 -25.5
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "noise_level.h"
#include "received_words.h"

namespace {

using namespace jt65;

double strongest_bins(const receiver::received_word& word) {
    std::vector<double> powers;
    for (int k = 0; k < receiver::WORD_SYMBOLS; ++k)
        for (int v = 0; v < receiver::SYMBOL_VALUES; ++v)
            powers.push_back(word.share[k][v] * word.total[k]);
    const double noise = receiver::estimate_noise(powers).mean;
    double sum = 0.0;
    for (int k = 0; k < receiver::WORD_SYMBOLS; ++k)
        sum += *std::max_element(word.share[k].begin(), word.share[k].end()) * word.total[k];
    return sum / noise;
}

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
    std::printf("%-10s mean %7.1f  sd %5.1f  p5 %7.1f  p50 %7.1f  p90 %7.1f  p95 %7.1f\n", label,
                s.mean, s.deviation, at(0.05), at(0.5), at(0.9), at(0.95));
    return s;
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

    const auto sample = [words](double snr_db) {
        std::vector<double> values;
        for (long t = 0; t < words; ++t)
            values.push_back(strongest_bins(
                bench_words::received_at(snr_db, static_cast<std::uint64_t>(t)).word));
        return values;
    };
    std::printf("the strongest bin of each symbol over the noise estimate, summed; %ld words\n",
                words);
    const spread noise = describe("noise", sample(-300.0));
    for (const double snr : snrs) {
        char label[32];
        std::snprintf(label, sizeof label, "%g dB", snr);
        const spread s = describe(label, sample(snr));
        std::printf("%-10s %.2f noise standard deviations above noise\n", "",
                    (s.mean - noise.mean) / noise.deviation);
    }
    return 0;
}
