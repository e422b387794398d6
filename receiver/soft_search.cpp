// SPDX-License-Identifier: MIT
#include "soft_search.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "information_set.h"
#include "jt65/receiver/metric.h"
#include "jt65/receiver/reliability.h"
#include "random_bits.h"

namespace jt65::receiver {
namespace {

// Weighted sampling without replacement: each symbol draws ln(u) / weight, and the largest
// draws are kept. scale holds 1 / weight, 0 for a symbol that is always kept.
class information_set_source {
  public:
    information_set_source(const received_word& word, const soft_tuning& tuning, std::uint64_t seed)
        : bits_(seed) {
        const std::array<double, WORD_SYMBOLS> doubt = decision_doubt(word);
        for (int k = 0; k < WORD_SYMBOLS; ++k)
            scale_[k] = std::pow(doubt[k], tuning.sharpness);
    }

    std::span<const int, INFORMATION_SET> next() noexcept {
        for (int k = 0; k < WORD_SYMBOLS; ++k)
            draw_[k] = -bits_.exponential() * scale_[k];
        std::iota(order_.begin(), order_.end(), 0);
        const auto set_end = order_.begin() + INFORMATION_SET;
        std::nth_element(order_.begin(), set_end, order_.end(),
                         [this](int a, int b) { return draw_[a] > draw_[b]; });
        return std::span<const int, INFORMATION_SET>(order_.data(), INFORMATION_SET);
    }

  private:
    random_bits bits_;
    std::array<double, WORD_SYMBOLS> scale_{};
    std::array<double, WORD_SYMBOLS> draw_{};
    std::array<int, WORD_SYMBOLS> order_{};
};

// A few microseconds each: a stop is seen within a millisecond or so, at no measurable cost.
constexpr int STOP_CHECK_INTERVAL = 256;

}  // namespace

bool soft_search(const received_word& word, candidate_search& search, int budget,
                 std::uint64_t seed, const std::atomic<bool>* stop,
                 const soft_tuning& tuning) noexcept {
    if (budget <= 0) return false;
    // A word that decodes as received costs no more than a hard decode.
    search.decode(word.first, {});
    if (search.best_metric() >= ACCEPT_METRIC || search.decodes() >= budget) return false;

    information_set_source sets(word, tuning, seed);
    information_set_decoder decoder(word);
    while (search.decodes() < budget && !search.certain()) {
        if (stop != nullptr && search.decodes() % STOP_CHECK_INTERVAL == 0 &&
            stop->load(std::memory_order_relaxed))
            return true;
        search.add(decoder.search(sets.next()), [&decoder] { return decoder.codeword(); });
    }
    return false;
}

}  // namespace jt65::receiver
