// SPDX-License-Identifier: MIT
// Decoding from an information set: twelve trusted symbols fix a code word, and the other 51
// vote on which one of the twelve, if any, to correct.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "jt65/receiver/word.h"
#include "jt65/rs/channel_code.h"
#include "lane_exp.h"

namespace jt65::receiver {

inline constexpr int INFORMATION_SET = channel_code::K;

class information_set_decoder {
  public:
    explicit information_set_decoder(const received_word& word) noexcept;

    // The code word (channel order) through the hard decisions at the given distinct positions,
    // or through all but one of them with that one changed, whichever puts the most received
    // power on the strongest two tones of the symbols. So it returns the sent word whenever at
    // most one of the given decisions is wrong and no other such candidate fits better.
    std::array<int, WORD_SYMBOLS> decode(std::span<const int, INFORMATION_SET> positions) noexcept;

    // The same search, keeping its code word to be built by codeword() only when needed; returns
    // an upper bound on the code word's metric (see codeword_metric), as the candidate search's
    // own bound would give it.
    double search(std::span<const int, INFORMATION_SET> positions) noexcept;
    // The code word of the last search.
    std::array<int, WORD_SYMBOLS> codeword() const noexcept;

  private:
    static constexpr int VOTED = 2;  // tones per symbol that vote: the strongest two
    static constexpr int OTHERS = WORD_SYMBOLS - INFORMATION_SET;

    struct correction {
        int score = 0;
        int at = 0;          // index among the trusted positions
        int log_change = 0;  // log of the value added there
    };

    void interpolate(std::span<const int, INFORMATION_SET> positions) noexcept;
    int vote(std::span<const int, INFORMATION_SET> positions) noexcept;
    correction best_correction(std::span<const int, INFORMATION_SET> positions) noexcept;
    // out ^= alpha^log_y L_i(x_j) at every lane j not trusted.
    void add_multiple(int i, int log_y, byte_lanes& out) const noexcept;
    void apply(std::span<const int, INFORMATION_SET> positions, const correction* change) noexcept;
    double metric_bound() const noexcept;

    // A code word is a polynomial of degree below 12 evaluated at alpha^-k and multiplied by
    // alpha^(9k): value_ holds the strongest tones divided by that multiplier, weight_ their
    // power shares in units of 2^-16.
    std::array<std::array<std::uint8_t, VOTED>, WORD_SYMBOLS> value_{};
    std::array<std::array<int, VOTED>, WORD_SYMBOLS> weight_{};
    // share_[k][y]: the power share of the tone of value y times the multiplier of position k,
    // so that a candidate is weighed without multiplying it out; noise_spread_ as in the word.
    std::array<std::array<double, 64>, WORD_SYMBOLS> share_{};
    double noise_spread_ = 1.0;

    // Scratch of one decode. With x_k = alpha^-k and L_i the Lagrange basis of the trusted
    // positions, log L_i(x_j) = span_[j] - step_[i][j] (mod 63) for j not trusted, where
    // span_[j] = log prod_i (x_j - x_i) and step_[i][j] = log((x_j - x_i) prod_m (x_i - x_m))
    // over the trusted m other than i, both reduced to 0..62; a lane per word position.
    std::array<int, OTHERS> others_{};
    alignas(64) std::array<byte_lanes, INFORMATION_SET> step_{};
    // step_ transposed, a row of sixteen per word position (the last four unused), so that one
    // voting tone finds its twelve cells at once.
    alignas(64) std::array<std::array<std::uint8_t, 16>, WORD_SYMBOLS> across_{};
    alignas(64) byte_lanes span_{};
    alignas(64) byte_lanes base_{};  // the code word through the trusted decisions
    // The last search's code word, divided by the multipliers (0 for a zero symbol).
    alignas(64) byte_lanes found_{};
    // votes_[i][c]: the power that a change of alpha^c at trusted position i would put on tones.
    alignas(64) std::array<std::array<int, 64>, INFORMATION_SET> votes_{};
};

}  // namespace jt65::receiver
