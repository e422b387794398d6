// SPDX-License-Identifier: MIT
#include "jt65/receiver/reliability.h"

#include <algorithm>
#include <cmath>

#include "noise_level.h"
#include "tone_likelihood.h"

namespace jt65::receiver {
namespace {

constexpr double DESIGN_AMPLITUDE = 1.68;  // sqrt(Es/N0) at 4.5 dB, in noise units
constexpr double LARGEST_POWER = 1e12;     // in noise units; keeps every likelihood finite

// A tone's power, finite and non-negative whatever the word holds.
double power(const received_word& word, int k, int v) noexcept {
    const double p = word.share[k][v] * word.total[k];
    if (!(p >= 0.0)) return 0.0;  // 0 x infinity
    return std::min(p, 1e300);
}

// The noise of white noise, from the word's own bins; 1 for a word without power.
double noise_power(const received_word& word) noexcept {
    std::array<double, WORD_SYMBOLS * SYMBOL_VALUES> powers;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        for (int v = 0; v < SYMBOL_VALUES; ++v)
            powers[k * SYMBOL_VALUES + v] = power(word, k, v);
    const double mean = estimate_noise(powers).mean;
    return mean > 0.0 ? mean : 1.0;
}

}  // namespace

std::array<double, WORD_SYMBOLS> decision_doubt(const received_word& word) noexcept {
    const double noise = noise_power(word);
    std::array<double, WORD_SYMBOLS> doubt{};
    std::array<double, SYMBOL_VALUES> likelihood;
    for (int k = 0; k < WORD_SYMBOLS; ++k) {
        for (int v = 0; v < SYMBOL_VALUES; ++v) {
            const double p = std::min(power(word, k, v) / noise, LARGEST_POWER);
            likelihood[v] = log_bessel_i0(2.0 * DESIGN_AMPLITUDE * std::sqrt(p));
        }
        // The strongest value has the largest likelihood, so every term is at most 1.
        const double first = likelihood[word.first[k]];
        double against = 0.0;
        for (int v = 0; v < SYMBOL_VALUES; ++v)
            if (v != word.first[k]) against += std::exp(likelihood[v] - first);
        doubt[k] = against;
    }
    return doubt;
}

std::array<int, WORD_SYMBOLS> reliability_order(const received_word& word,
                                                reliability_measure measure) noexcept {
    // Larger doubt = less reliable; every measure is finite by construction of the word.
    std::array<double, WORD_SYMBOLS> doubt;
    switch (measure) {
        case reliability_measure::doubt:
            doubt = decision_doubt(word);
            break;
        case reliability_measure::first_share:
            for (int k = 0; k < WORD_SYMBOLS; ++k)
                doubt[k] = -first_share(word, k);
            break;
        case reliability_measure::second_ratio:
            for (int k = 0; k < WORD_SYMBOLS; ++k)
                doubt[k] = second_ratio(word, k);
            break;
    }
    std::array<int, WORD_SYMBOLS> order;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&doubt](int a, int b) { return doubt[a] > doubt[b]; });
    return order;
}

}  // namespace jt65::receiver
