// SPDX-License-Identifier: MIT
// How few distinct tones, and how many repeats of one tone, the words a transmitter sends can
// show: the figures behind the receiver's refusal of constant words. Three families of messages:
// uniformly random ones, every message of at most two symbol values (the least varied there
// are), and the texts of each message kind.
//
//   tone_census [RANDOM_MESSAGES]   default 10^7
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "jt65/message/message.h"
#include "jt65/sim/rng.h"
#include "jt65/sim/trial.h"

namespace {

struct census {
    long words = 0;
    long constant = 0;
    int fewest_distinct = 64;
    int most_repeats = 0;  // of one tone, among the words that are not constant
    std::array<long, 65> distinct{};

    void add(const std::array<int, 12>& message) {
        const std::array<int, 63> tones = jt65::sim::transmitted_word(message);
        std::array<int, 64> count{};
        for (const int tone : tones)
            ++count[tone];
        const int repeats = *std::max_element(count.begin(), count.end());
        const auto used = static_cast<int>(
            std::count_if(count.begin(), count.end(), [](int c) { return c > 0; }));
        ++words;
        ++distinct[used];
        if (repeats == 63) {
            ++constant;
            return;
        }
        fewest_distinct = std::min(fewest_distinct, used);
        most_repeats = std::max(most_repeats, repeats);
    }

    void print(const char* family) const {
        std::printf(
            "%s: %ld words, %ld constant; otherwise at least %d distinct tones and at "
            "most %d symbols on one tone\n",
            family, words, constant, fewest_distinct, most_repeats);
        std::printf("  distinct tones:");
        for (int d = 1; d <= 64; ++d)
            if (distinct[d] > 0) std::printf(" %d:%ld", d, distinct[d]);
        std::printf("\n");
    }
};

census random_messages(long count) {
    census c;
    for (long i = 0; i < count; ++i) {
        jt65::sim::rng_stream rng(1, 0, static_cast<std::uint64_t>(i));
        std::array<int, 12> message;
        for (int& symbol : message)
            symbol = static_cast<int>(rng.below(64));
        c.add(message);
    }
    return c;
}

// Each pair of values a < b and each of the 2^12 patterns of them, the constant words included.
census two_valued_messages() {
    census c;
    for (int a = 0; a < 64; ++a) {
        for (int b = a + 1; b < 64; ++b) {
            for (int pattern = 0; pattern < (1 << 12); ++pattern) {
                std::array<int, 12> message;
                for (int i = 0; i < 12; ++i)
                    message[i] = (pattern >> i) & 1 ? b : a;
                c.add(message);
            }
        }
    }
    return c;
}

census message_kinds() {
    static const char* const texts[] = {
        "Q5ZKV QX2VM JO40", "CQ 0Q8ZXW PM95",  "QRZ K1ABC FN42",    "DE K1ABC FN42",
        "K1ABC W9XYZ EN37", "K1ABC W9XYZ -15", "K1ABC W9XYZ R-15",  "K1ABC W9XYZ RO",
        "K1ABC W9XYZ RRR",  "K1ABC W9XYZ 73",  "CQ 123 K1ABC FN42", "K1ABC W9XYZ",
        "CQ K1ABC",         "HELLO WORLD 73",  "TNX FOR QSO 73",    "AAAAAAAAAAAAA",
        "0000000000000",    "             ",   "CQ DX K1ABC FN42",  "CQ A1A AA00",
    };
    census c;
    for (const char* text : texts) {
        char buffer[23] = {};
        std::snprintf(buffer, sizeof buffer, "%s", text);
        int packed[12];
        pack_message(buffer, packed);
        std::array<int, 12> message;
        std::copy(packed, packed + 12, message.begin());
        c.add(message);
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 10'000'000;
    random_messages(count).print("random messages");
    two_valued_messages().print("messages of two symbol values");
    message_kinds().print("texts of each message kind");
    return 0;
}
