// SPDX-License-Identifier: MIT
#include "soft_search.h"

#include <algorithm>
#include <cmath>

#include "jt65/receiver/metric.h"
#include "jt65/receiver/reliability.h"
#include "jt65/rs/encoder.h"
#include "random_bits.h"

namespace jt65::receiver {
namespace {

struct rank_profile {
    std::array<std::uint64_t, WORD_SYMBOLS> erase{};
    std::uint64_t swap = 0;
    int ranks = 0;  // ranks at or beyond this are never touched
};

rank_profile make_profile(const soft_tuning& tuning, double errors) noexcept {
    rank_profile profile;
    const int last =
        std::clamp(static_cast<int>(std::lround(errors + tuning.tail_ranks)), 1, WORD_SYMBOLS);
    const int full = std::clamp(static_cast<int>(std::lround(tuning.full_share * errors)), 0, last);
    profile.ranks = last;
    for (int r = 0; r < last; ++r) {
        const double fall = r < full ? 1.0 : double(last - r) / double(last - full + 1);
        profile.erase[r] = random_bits::threshold(tuning.erase_top * fall);
    }
    profile.swap = random_bits::threshold(tuning.swap);
    return profile;
}

}  // namespace

void soft_search(const received_word& word, candidate_search& search, int budget,
                 std::uint64_t seed, const soft_tuning& tuning) noexcept {
    if (budget <= 0) return;
    // A word that decodes as received costs no more than a hard decode.
    search.decode(word.first, {});
    if (search.best_metric() >= ACCEPT_METRIC || search.decodes() >= budget) return;

    const std::array<int, WORD_SYMBOLS> order = reliability_order(word);
    const rank_profile profile = make_profile(tuning, estimated_errors(word));
    random_bits bits(seed);
    std::array<int, RS_PARITY> erased;
    std::array<int, WORD_SYMBOLS> values;
    while (search.decodes() < budget && !search.certain()) {
        values = word.first;
        int count = 0;
        for (int r = 0; r < profile.ranks; ++r) {
            const int k = order[r];
            if (bits.next() < profile.erase[r]) {
                if (count < RS_PARITY) erased[count++] = k;
            } else if (profile.swap != 0 && bits.next() < profile.swap) {
                values[k] = word.second[k];
            }
        }
        search.decode(values, std::span<const int>(erased.data(), count));
    }
}

}  // namespace jt65::receiver
