// SPDX-License-Identifier: MIT
#include "jt65/receiver/reliability.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "noise_level.h"
#include "tone_likelihood.h"

namespace jt65::receiver {
namespace {

constexpr double DESIGN_AMPLITUDE = 1.68;  // sqrt(Es/N0) at 4.5 dB, in noise units
constexpr double LARGEST_POWER = 1e12;     // in noise units; keeps every likelihood finite

using symbol_powers = std::array<double, SYMBOL_VALUES>;
using word_powers = std::array<symbol_powers, WORD_SYMBOLS>;

// Every tone's power, finite and non-negative whatever the word holds.
word_powers powers_of(const received_word& word) noexcept {
    word_powers powers;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        for (int v = 0; v < SYMBOL_VALUES; ++v) {
            const double p = word.share[k][v] * word.total[k];
            powers[k][v] = p >= 0.0 ? std::min(p, 1e300) : 0.0;  // 0 x infinity
        }
    return powers;
}

// The noise of white noise, from the word's own bins; 1 for a word without power. A copy: the
// estimate reorders the powers.
double noise_power(word_powers powers) noexcept {
    const double mean =
        estimate_noise(std::span(powers.front().data(), powers.size() * SYMBOL_VALUES)).mean;
    return mean > 0.0 ? mean : 1.0;
}

// The variance of the logarithm of the median of 64 unit exponentials, p(1 - p) / (n f(m)^2 m^2)
// with p = 1/2, f(m) = 1/2, m = ln 2: what the symbols' noise estimates scatter by when the noise
// is the same in every symbol.
constexpr double MEDIAN_LOG_VARIANCE = 0.25 / (64 * 0.25 * std::numbers::ln2 * std::numbers::ln2);

// Each symbol's noise: the word's, moved towards the symbol's own estimate by as much as the
// estimates scatter beyond what estimating alone explains. A word whose noise level changes from
// symbol to symbol is then read symbol by symbol; one with steady noise keeps the word's level,
// which is estimated from 63 times as many bins.
std::array<double, WORD_SYMBOLS> symbol_noise(const word_powers& powers) noexcept {
    const double level = noise_power(powers);
    std::array<double, WORD_SYMBOLS> deviation{};
    double scatter = 0.0;
    for (int k = 0; k < WORD_SYMBOLS; ++k) {
        const double median = median_of_64(powers[k], level * std::numbers::ln2);
        deviation[k] = median > 0.0 ? std::log(median / (level * std::numbers::ln2)) : 0.0;
        scatter += deviation[k] * deviation[k] / WORD_SYMBOLS;
    }
    const double trust = scatter > 0.0 ? std::max(0.0, 1.0 - MEDIAN_LOG_VARIANCE / scatter) : 0.0;
    std::array<double, WORD_SYMBOLS> noise;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        noise[k] = level * std::exp(trust * deviation[k]);
    return noise;
}

struct symbol_odds {
    double against = 0.0;  // every other value's likelihood over the decided one's, summed
    double second = 0.0;   // the second strongest value's alone
};

// Likelihoods from the Bessel fits without a logarithm: most values' exponent is 0 or the decided
// one's, a ratio of mantissas for them, and one exponential for each of the rest. A word filled
// in by hand may hold any decisions; values are taken modulo 64.
symbol_odds odds_of(const symbol_powers& powers, int decided, int second, double noise) noexcept {
    std::array<double, SYMBOL_VALUES> square;
    for (int v = 0; v < SYMBOL_VALUES; ++v)
        square[v] = std::min(powers[v] / noise, LARGEST_POWER);
    symbol_likelihoods likelihood;
    bessel_i0_of_roots(square, 2.0 * DESIGN_AMPLITUDE, likelihood);
    // The strongest value has the largest likelihood, so every term is at most 1.
    std::array<double, SYMBOL_VALUES> ratio;
    likelihood_ratios(likelihood, decided, ratio);
    symbol_odds odds;
    for (int v = 0; v < SYMBOL_VALUES; ++v)
        if (v != decided) odds.against += ratio[v];
    if (second != decided) odds.second = ratio[second];
    return odds;
}

}  // namespace

decision_odds odds_of_decisions(const received_word& word) noexcept {
    const word_powers powers = powers_of(word);
    const std::array<double, WORD_SYMBOLS> noise = symbol_noise(powers);
    decision_odds odds;
    for (int k = 0; k < WORD_SYMBOLS; ++k) {
        const symbol_odds symbol = odds_of(powers[k], word.first[k] & (SYMBOL_VALUES - 1),
                                           word.second[k] & (SYMBOL_VALUES - 1), noise[k]);
        odds.doubt[k] = symbol.against;
        odds.second_chance[k] = symbol.second / (1.0 + symbol.against);
    }
    return odds;
}

std::array<double, WORD_SYMBOLS> decision_doubt(const received_word& word) noexcept {
    return odds_of_decisions(word).doubt;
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
