// SPDX-License-Identifier: MIT
#include "jt65/receiver/outcome.h"

#include <algorithm>

#include "jt65/chain/chain.h"

namespace jt65::receiver {

// Reports a decode result: its code word, or the one read straight from the powers when the metric
// is negative, and the last twelve symbols as message. Only a successful decode also lists the
// symbols where another tone was strictly stronger.
decode_outcome outcome_of(const spectrum& powers, const decode_result& r) {
    decode_outcome out;
    out.codeword = r.metric >= 0 ? r.codeword : read_word(powers).first;
    std::copy(out.codeword.end() - 12, out.codeword.end(), out.message.begin());
    if (!r.decoded) return out;
    const tone_word tones = to_tones(out.codeword);
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s) {
        const auto& row = powers.power[s];
        if (*std::max_element(row.begin(), row.end()) > row[tones[s]])
            out.weaker_tones.push_back(s);
    }
    return out;
}

}  // namespace jt65::receiver
