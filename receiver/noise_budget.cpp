// SPDX-License-Identifier: MIT
#include "noise_budget.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "noise_level.h"
#include "offset.h"
#include "usable_power.h"

namespace jt65::receiver {

// Shrinks the soft search's budget for words that look like noise. earned_budget picks the noise
// statistics that match the word's reading, gets the word's energy from strongest_energy and turns
// its distance from the noise mean, counted in spreads, into a share of the budget.
double strongest_energy(const received_word& word) noexcept {
    std::array<double, WORD_SYMBOLS * SYMBOL_VALUES> powers;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        for (int v = 0; v < SYMBOL_VALUES; ++v)
            powers[k * SYMBOL_VALUES + v] = usable(word.share[k][v] * word.total[k]);
    double sum = 0.0;
    for (int k = 0; k < WORD_SYMBOLS; ++k) {
        const auto row = std::span(powers).subspan(k * SYMBOL_VALUES, SYMBOL_VALUES);
        const double strongest = *std::max_element(row.begin(), row.end());
        sum += strongest * strongest;
    }
    // The noise estimate reorders the powers: the strongest are taken first.
    const double noise = estimate_noise(powers).mean;
    return noise > 0.0 ? sum / (noise * noise) : 0.0;
}

std::optional<noise_energy> noise_energy_of(const received_word& word) noexcept {
    // The comparisons are exact, so a spread that is merely close to one of these values gets no
    // statistics, and earned_budget then returns the budget uncut.
    if (word.noise_spread == 1.0) return PLAIN_NOISE_ENERGY;
    if (word.noise_spread == HALF_BIN_NOISE_SPREAD) return HALF_BIN_NOISE_ENERGY;
    return std::nullopt;
}

int earned_budget(const received_word& word, int budget) noexcept {
    const std::optional<noise_energy> noise = noise_energy_of(word);
    if (budget <= 1 || !noise) return budget;
    const double energy = strongest_energy(word);
    const double spreads = (energy - noise->mean) / noise->spread;
    if (energy <= 0.0 || spreads >= FULL_BUDGET_SPREADS) return budget;
    // On plain noise an energy of 1617.15 lies 0.75 spreads above the mean, one short of the full
    // budget: exp(-4) is about 0.018, so a budget of 1000 becomes 19.
    const double share = std::exp((spreads - FULL_BUDGET_SPREADS) * SPREAD_STEPS);
    return std::max(1, static_cast<int>(std::ceil(share * budget)));
}

}  // namespace jt65::receiver
