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

// The verdict rests on the result's sign and on the symbols handed back, never on the count.
TEST(Trial, ClassifiesTheDecodersResult) {
    using symbols = std::array<int, 12>;
    const symbols sent{62, 4, 16, 50, 62, 53, 60, 31, 15, 51, 49, 16};
    const symbols last_bit{62, 4, 16, 50, 62, 53, 60, 31, 15, 51, 49, 17};
    const symbols first_symbol{0, 4, 16, 50, 62, 53, 60, 31, 15, 51, 49, 16};
    const symbols zeros{};
    const struct {
        const char* name;
        int result;
        const symbols& received;
        outcome expected;
    } rows[] = {
        {"code word as received", 0, sent, outcome::decoded},
        {"three corrected", 3, sent, outcome::decoded},
        {"at the limit", 51, sent, outcome::decoded},
        {"given up on the right symbols", -1, sent, outcome::failed},
        {"given up on other symbols", -1, zeros, outcome::failed},
        {"a code word, one bit off", 0, last_bit, outcome::wrong},
        {"corrected into another message", 25, first_symbol, outcome::wrong},
        {"corrected into all zeros", 51, zeros, outcome::wrong},
    };
    for (const auto& row : rows)
        EXPECT_EQ(classify(row.result, sent, row.received), row.expected) << row.name;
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
        decoder_output decoded;
        const decoder_input word{c.word, c.erasures, nullptr};
        EXPECT_EQ(classify(hard.decode(word, rng, decoded), message1(), decoded.message),
                  c.expected)
            << c.name;
    }
}

// A decoder that records what it is given shows what the trial hands over.
TEST(Trial, DecodersSeeTheChannelsWordAndErasures) {
    std::array<int, 63> seen{};
    std::vector<int> seen_erasures;
    bool had_spectrum = true;
    const decoder spy{"spy",
                      [&](const decoder_input& w, rng_stream&, decoder_output& out) {
                          seen = w.symbols;
                          seen_erasures.assign(w.erasures.begin(), w.erasures.end());
                          had_spectrum = w.spectrum != nullptr;
                          out.message = message1();
                          return 0;
                      },
                      false};
    const std::array<decoder, 2> decoders{hard_decoder(), spy};
    auto work = std::make_unique<trial_workspace>();
    std::array<decoder_outcome, 2> outcomes{};
    const int symbols = run_trial({channel_kind::errors, 3, 4}, {5, 6, 7}, message1(), decoders,
                                  false, *work, outcomes);
    const auto sent = transmitted_word(message1());
    int differing = 0;
    for (int i = 0; i < 63; ++i)
        differing += seen[i] != sent[i];
    ASSERT_EQ(seen_erasures.size(), 4u);
    for (const int e : seen_erasures)
        differing -= seen[e] != sent[e];
    EXPECT_EQ(differing, 3);  // three errors outside the erasures
    EXPECT_EQ(symbols, 3);    // and the erasures are not counted
    EXPECT_FALSE(had_spectrum);
    for (const decoder_outcome& o : outcomes) {
        EXPECT_EQ(o.verdict, outcome::decoded);
        EXPECT_EQ(o.bit_errors, 0);
    }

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

// Each of the 63 slots holds one code word symbol, and exactly the twelve message symbols
// show in what the receiver hands on: damaging a slot changes that one symbol, or nothing.
TEST(Trial, MessageAsReceivedIsTheSystematicPartOfTheWord) {
    for (const auto& m : demo_messages) {
        const auto sent = transmitted_word(m.packed);
        EXPECT_EQ(message_as_received(sent), m.packed) << "message " << m.number;
        int message_slots = 0;
        for (int slot = 0; slot < 63; ++slot) {
            auto damaged = sent;
            damaged[slot] ^= 1 + slot % 63;
            const auto got = message_as_received(damaged);
            int changed = 0;
            for (int i = 0; i < 12; ++i)
                changed += got[i] != m.packed[i];
            EXPECT_LE(changed, 1) << "message " << m.number << ", slot " << slot;
            message_slots += changed;
        }
        EXPECT_EQ(message_slots, 12) << "message " << m.number;
    }
}

TEST(Trial, BitErrorsCountTheDifferingBitsOfSixPerSymbol) {
    struct row {
        const char* name;
        std::array<int, 12> a, b;
        int expected;
    };
    const std::array<int, 12> zeros{};
    std::array<int, 12> ones;
    ones.fill(63);
    std::array<int, 12> one_bit{};
    one_bit[11] = 32;
    std::array<int, 12> alternating = zeros, complement = zeros;
    alternating[0] = 0b101010;
    complement[0] = 0b010101;
    for (const row& r :
         {row{"same", message1(), message1(), 0}, row{"one bit", zeros, one_bit, 1},
          row{"one symbol", alternating, complement, 6}, row{"every bit", zeros, ones, 72}})
        EXPECT_EQ(bit_errors(r.a, r.b), r.expected) << r.name;
}

// A decoder's bits are those of what it hands on: its message, or when it gives up (whatever it
// left in the message) the message symbols as received.
TEST(Trial, BitErrorsOfWhatEachDecoderHandsOn) {
    std::array<int, 63> seen{};
    const auto giving_up = [&](const decoder_input& w, rng_stream&, decoder_output& out) {
        seen = w.symbols;
        out.message.fill(7);
        return -1;
    };
    const auto other = demo_messages[1].packed;
    const auto wrong = [&](const decoder_input&, rng_stream&, decoder_output& out) {
        out.message = other;
        return 0;
    };
    const std::array<decoder, 2> decoders{decoder{"gives up", giving_up, false},
                                          decoder{"wrong", wrong, false}};
    auto work = std::make_unique<trial_workspace>();
    std::array<decoder_outcome, 2> outcomes{};
    for (const double errors : {0.0, 5.0, 40.0}) {
        const int symbols = run_trial({channel_kind::errors, errors, 0}, {3, 1, 4}, message1(),
                                      decoders, false, *work, outcomes);
        EXPECT_EQ(symbols, errors);
        EXPECT_EQ(outcomes[0].verdict, outcome::failed);
        EXPECT_EQ(outcomes[0].bit_errors, bit_errors(message_as_received(seen), message1()))
            << errors << " errors";
        EXPECT_EQ(outcomes[1].verdict, outcome::wrong);
        EXPECT_EQ(outcomes[1].bit_errors, bit_errors(other, message1())) << errors << " errors";
    }
}

}  // namespace
