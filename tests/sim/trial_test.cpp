// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "jt65/sim/fsk.h"
#include "jt65/sim/trial.h"
#include "support/builtin_messages.h"
#include "support/reference_chain.h"

namespace {

using namespace jt65::sim;

const std::array<int, 12>& message1() {
    return demo_messages[0].packed;
}

TEST(Trial, TransmittedWordIsTheDemoChain) {
    for (const auto& m : demo_messages) {
        const auto expected = reference::gray(reference::interleave(reference::encode(m.packed)));
        EXPECT_EQ(transmitted_word(m.packed), expected) << "message " << m.number;
    }
}

TEST(Trial, ClassifiesTheDecodersResult) {
    const auto sent = message1();
    auto other = sent;
    other[11] ^= 1;
    EXPECT_EQ(classify(3, sent, sent), outcome::decoded);
    EXPECT_EQ(classify(0, sent, sent), outcome::decoded);
    EXPECT_EQ(classify(-1, sent, sent), outcome::failed);  // as received, but given up
    EXPECT_EQ(classify(0, sent, other), outcome::wrong);
    EXPECT_EQ(classify(-1, sent, other), outcome::failed);
}

// Hand-made received words through the hard decoder, in transmitted order.
struct received_case {
    const char* name;
    std::array<int, 63> word;
    std::vector<int> erasures;
    outcome expected;
};

std::vector<received_case> received_cases() {
    const auto sent = transmitted_word(message1());
    std::vector<received_case> cases;
    cases.push_back({"as sent", sent, {}, outcome::decoded});

    auto errors25 = sent;
    for (int i = 0; i < 25; ++i)  // every other slot, both ends of the word included
        errors25[(i * 5) % 63] ^= 1 + i % 63;
    cases.push_back({"25 errors", errors25, {}, outcome::decoded});

    auto erased = sent;
    std::vector<int> slots;
    for (int i = 0; i < 51; ++i) {
        erased[i + 12] = 63 - erased[i + 12];  // always a different value
        slots.push_back(i + 12);
    }
    cases.push_back({"51 erasures", erased, slots, outcome::decoded});

    // The demo's channel: 26 zeros at the end are beyond the code for this message.
    auto zeros26 = sent;
    for (int i = 37; i < 63; ++i)
        zeros26[i] = 0;
    cases.push_back({"26 zeros", zeros26, {}, outcome::failed});

    // Another message's word is a valid code word: decoded without complaint, but wrong.
    cases.push_back(
        {"another code word", transmitted_word(demo_messages[1].packed), {}, outcome::wrong});
    return cases;
}

TEST(Trial, HardDecoderOnHandMadeWords) {
    const decoder hard = hard_decoder();
    for (const received_case& c : received_cases()) {
        rng_stream rng(1, 0, 0, 1);
        std::array<int, 12> decoded{};
        const received_word word{c.word, c.erasures, nullptr};
        EXPECT_EQ(classify(hard.decode(word, rng, decoded), message1(), decoded), c.expected)
            << c.name;
    }
}

// A decoder that records what it is given shows what the trial hands over.
TEST(Trial, DecodersSeeTheChannelsWordAndErasures) {
    std::array<int, 63> seen{};
    std::vector<int> seen_erasures;
    bool had_spectrum = true;
    const decoder spy{"spy",
                      [&](const received_word& w, rng_stream&, std::array<int, 12>& m) {
                          seen = w.symbols;
                          seen_erasures.assign(w.erasures.begin(), w.erasures.end());
                          had_spectrum = w.spectrum != nullptr;
                          m = message1();
                          return 0;
                      },
                      false};
    const std::array<decoder, 2> decoders{hard_decoder(), spy};
    auto work = std::make_unique<trial_workspace>();
    std::array<outcome, 2> outcomes{};
    run_trial({channel_kind::errors, 3, 4}, {5, 6, 7}, message1(), decoders, false, *work,
              outcomes);
    const auto sent = transmitted_word(message1());
    int differing = 0;
    for (int i = 0; i < 63; ++i)
        differing += seen[i] != sent[i];
    ASSERT_EQ(seen_erasures.size(), 4u);
    for (const int e : seen_erasures)
        differing -= seen[e] != sent[e];
    EXPECT_EQ(differing, 3);  // three errors outside the erasures
    EXPECT_FALSE(had_spectrum);
    EXPECT_EQ(outcomes[0], outcome::decoded);
    EXPECT_EQ(outcomes[1], outcome::decoded);

    run_trial({channel_kind::snr, -20, 0}, {5, 6, 7}, message1(), decoders, true, *work, outcomes);
    EXPECT_TRUE(had_spectrum);
    EXPECT_EQ(seen, strongest_tones(work->received.spectrum));

    // Impairments are measured in all 64 bins even when no decoder asks for them.
    channel_point impaired{channel_kind::snr, -20, 0};
    impaired.impairments.noise_spread = 1;
    run_trial(impaired, {5, 6, 7}, message1(), decoders, false, *work, outcomes);
    EXPECT_TRUE(had_spectrum);
    EXPECT_EQ(seen, strongest_tones(work->received.spectrum));
}

}  // namespace
