// SPDX-License-Identifier: MIT
// Decoding from an information set: twelve trusted symbols fix a code word, and the other 51
// vote on which one of the twelve, if any, to correct; optionally again with one of the twelve
// taken at its second strongest tone, for each of a few of them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "jt65/receiver/word.h"
#include "jt65/rs/channel_code.h"
#include "lane_exp.h"
#include "lane_metric.h"

namespace jt65::receiver {

inline constexpr int INFORMATION_SET = channel_code::K;

class information_set_decoder {
  public:
    explicit information_set_decoder(const received_word& word) noexcept;
    // second_tones (0..12): how many trusted positions of each set are also tried at their second
    // tone, those whose second tone is likeliest the sent value by second_chance (of
    // odds_of_decisions).
    information_set_decoder(const received_word& word, int second_tones,
                            const std::array<double, WORD_SYMBOLS>& second_chance) noexcept;

    // The code word (channel order) through the hard decisions at the given distinct positions,
    // or through all but one of them with that one changed, whichever puts the most received
    // power on the strongest two tones of the symbols. With second tones, the same again from
    // each tried position at its second tone, and the candidate that could fit best is kept. So
    // it returns the sent word whenever at most one of the given decisions is wrong, or two of
    // which one is a tried position whose second tone was sent, and no other candidate fits
    // better.
    std::array<int, WORD_SYMBOLS> decode(std::span<const int, INFORMATION_SET> positions) noexcept;

    // The same search, keeping its code word to be built by codeword() only when needed; returns
    // an upper bound on the code word's metric (see codeword_metric), as the candidate search's
    // own bound would give it.
    double search(std::span<const int, INFORMATION_SET> positions) noexcept;
    // The code word of the last search.
    std::array<int, WORD_SYMBOLS> codeword() const noexcept;

  private:
    static constexpr int VOTED = 2;  // tones per symbol that vote: the strongest two

    struct correction {
        int score = 0;
        int at = 0;          // index among the trusted positions
        int log_change = 0;  // log of the value added there
    };

    static constexpr int NONE = -1;

    // search() built for AVX2 and for any processor.
    double search_avx2(std::span<const int, INFORMATION_SET> positions) noexcept;
    double search_portable(std::span<const int, INFORMATION_SET> positions) noexcept;
    double search_lanes(std::span<const int, INFORMATION_SET> positions) noexcept;
    void interpolate(std::span<const int, INFORMATION_SET> positions) noexcept;
    void through_trusted(std::span<const int, INFORMATION_SET> positions) noexcept;
    std::span<const int> second_tone_trials(
        std::span<const int, INFORMATION_SET> positions) noexcept;
    // The order-one decode from base, the code word through the trusted values, of which the
    // one at index second_at (or NONE) is its second tone; writes the candidate to found and
    // returns its bound.
    double decode_from(std::span<const int, INFORMATION_SET> positions, const byte_lanes& base,
                       int second_at, byte_lanes& found) noexcept;
    int vote(const byte_lanes& base) noexcept;
    // Skips the trusted index skip (NONE for none).
    correction best_correction(std::span<const int, INFORMATION_SET> positions, int skip) noexcept;
    // out ^= alpha^log_y L_i(x_j) at every lane j not trusted.
    void add_multiple(int i, int log_y, byte_lanes& out) const noexcept;
    // The logs of that term, lane by lane.
    void multiple_logs(int i, int log_y, byte_lanes& logs) const noexcept;
    double metric_bound(const byte_lanes& found) const noexcept;

    // A code word is a polynomial of degree below 12 evaluated at alpha^-k and multiplied by
    // alpha^(9k): value_[t][k] holds the strongest two tones divided by that multiplier, a lane
    // per position (the last one 0), weight_ their power shares in units of 2^-9.
    alignas(64) std::array<byte_lanes, VOTED> value_{};
    std::array<std::array<int, VOTED>, WORD_SYMBOLS> weight_{};
    // share_[k][y]: the power share of the tone of value y times the multiplier of position k,
    // so that a candidate is weighed without multiplying it out; noise_spread_ as in the word.
    // Most of the object, and filled whole by the constructor: not zeroed before.
    share_table share_;
    double noise_spread_ = 1.0;

    // Scratch of one decode. With x_k = alpha^-k and L_i the Lagrange basis of the trusted
    // positions, log L_i(x_j) = span_[j] - step_[i][j] (mod 63) for j not trusted, where
    // span_[j] = log prod_i (x_j - x_i) and step_[i][j] = log((x_j - x_i) prod_m (x_i - x_m))
    // over the trusted m other than i, both reduced to 0..62; a lane per word position.
    std::uint64_t untrusted_ = 0;  // a bit per word position not trusted: the voters
    alignas(64) std::array<byte_lanes, INFORMATION_SET> step_{};
    // step_ transposed, a row of sixteen per word position (the last four unused), so that one
    // voting tone finds its twelve cells at once.
    alignas(64) std::array<std::array<std::uint8_t, 16>, WORD_SYMBOLS> across_{};
    alignas(64) byte_lanes span_{};
    alignas(64) byte_lanes base_{};  // the code word through the trusted decisions
    // The last search's code word, divided by the multipliers (0 for a zero symbol).
    alignas(64) byte_lanes found_{};
    alignas(64) byte_lanes other_{};  // a second-tone trial's candidate

    int second_tones_ = 0;
    std::array<double, WORD_SYMBOLS> second_chance_{};
    std::array<int, INFORMATION_SET> trials_{};
    // votes_[i][c]: the power that a change of alpha^c at trusted position i would put on tones.
    alignas(64) std::array<std::array<std::int16_t, 64>, INFORMATION_SET> votes_{};
};

}  // namespace jt65::receiver
