// SPDX-License-Identifier: MIT
#include "soft_search.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "jt65/receiver/metric.h"
#include "jt65/receiver/reliability.h"
#include "jt65/rs/encoder.h"
#include "random_bits.h"

namespace jt65::receiver {
namespace {

// Weighted sampling without replacement: each symbol draws ln(u) / weight, and the largest
// draws are kept. scale holds 1 / weight, 0 for a symbol that is always kept.
class pattern_source {
  public:
    pattern_source(const received_word& word, const soft_tuning& tuning, std::uint64_t seed)
        : bits_(seed), kept_(std::clamp(tuning.kept, WORD_SYMBOLS - RS_PARITY, WORD_SYMBOLS)) {
        const std::array<double, WORD_SYMBOLS> doubt = decision_doubt(word);
        for (int k = 0; k < WORD_SYMBOLS; ++k)
            scale_[k] = std::pow(doubt[k], tuning.sharpness);
    }

    // The erased positions of the next pattern, in erased[0 .. returned count).
    int next(std::array<int, WORD_SYMBOLS>& erased) noexcept {
        for (int k = 0; k < WORD_SYMBOLS; ++k)
            draw_[k] = std::log(bits_.uniform()) * scale_[k];
        std::iota(erased.begin(), erased.end(), 0);
        // Least likely to be kept first: the erased ones end up in front.
        const auto erase_end = erased.begin() + (WORD_SYMBOLS - kept_);
        std::nth_element(erased.begin(), erase_end, erased.end(),
                         [this](int a, int b) { return draw_[a] < draw_[b]; });
        return WORD_SYMBOLS - kept_;
    }

  private:
    random_bits bits_;
    int kept_;
    std::array<double, WORD_SYMBOLS> scale_{};
    std::array<double, WORD_SYMBOLS> draw_{};
};

}  // namespace

void soft_search(const received_word& word, candidate_search& search, int budget,
                 std::uint64_t seed, const soft_tuning& tuning) noexcept {
    if (budget <= 0) return;
    // A word that decodes as received costs no more than a hard decode.
    search.decode(word.first, {});
    if (search.best_metric() >= ACCEPT_METRIC || search.decodes() >= budget) return;

    pattern_source patterns(word, tuning, seed);
    std::array<int, WORD_SYMBOLS> erased;
    while (search.decodes() < budget && !search.certain()) {
        const int count = patterns.next(erased);
        search.decode(word.first, std::span<const int>(erased.data(), count));
    }
}

}  // namespace jt65::receiver
