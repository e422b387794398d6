// SPDX-License-Identifier: MIT
#include "soft_search.h"

#include "information_set.h"
#include "information_set_source.h"
#include "jt65/receiver/metric.h"
#include "jt65/receiver/reliability.h"

namespace jt65::receiver {
namespace {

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

    const decision_odds odds = odds_of_decisions(word);
    information_set_source sets(odds.doubt, tuning.sharpness, seed);
    information_set_decoder decoder(word, tuning.second_tones, odds.second_chance);
    while (search.decodes() < budget && !search.certain()) {
        if (stop != nullptr && search.decodes() % STOP_CHECK_INTERVAL == 0 &&
            stop->load(std::memory_order_relaxed))
            return true;
        search.add(decoder.search(sets.next()), [&decoder] { return decoder.codeword(); });
    }
    return false;
}

}  // namespace jt65::receiver
