// SPDX-License-Identifier: MIT
// A received word seen from the decoder: tone powers re-indexed by code word position and symbol
// value, the hard decisions and how sure each one is.
#pragma once

#include <array>

#include "jt65/receiver/tone_powers.h"

namespace jt65::receiver {

inline constexpr int WORD_SYMBOLS = SPECTRUM_SYMBOLS;
inline constexpr int SYMBOL_VALUES = SPECTRUM_TONES;

struct received_word {
    // share[k][v]: the power of the tone that carries value v at code word position k (channel
    // order, parity first), as a share of that symbol's total power; each row sums to 1.
    std::array<std::array<double, SYMBOL_VALUES>, WORD_SYMBOLS> share{};
    std::array<int, WORD_SYMBOLS> first{};     // hard decision: the strongest value
    std::array<int, WORD_SYMBOLS> second{};    // the second strongest value
    std::array<double, WORD_SYMBOLS> total{};  // the symbol's power summed over its 64 tones
    // How much the shares of pure noise spread, against one bin of white noise: below 1 where
    // each value's power was summed over several bins. The metric is read on white noise's scale.
    double noise_spread = 1.0;
};

// Undoes the Gray code and the interleaver on the tone axis. A negative or non-finite power
// counts as 0; a symbol without power gets equal shares (first 0, second 1).
received_word read_word(const spectrum& received) noexcept;

// The strongest value's share of the symbol's power, 1/64 (no idea) .. 1 (certain).
double first_share(const received_word& word, int position) noexcept;
// Second strongest over strongest power, 0 (certain) .. 1 (a tie).
double second_ratio(const received_word& word, int position) noexcept;

}  // namespace jt65::receiver
