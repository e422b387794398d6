// SPDX-License-Identifier: MIT
// The chain composed: each stage against the C functions it is made of, and the way back.
#include "jt65/chain/chain.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "jt65/chain/loss_note.h"
#include "jt65/jt65.h"
#include "jt65/mapping/gray.h"
#include "jt65/rs/channel.h"

namespace {

TEST(Chain, TransmitIsTheStagesOfTheCFunctions) {
    const jt65::transmission sent = jt65::transmit("CQ ZL1ABC RF72");
    char text[23] = "CQ ZL1ABC RF72        ";
    std::array<int, 12> packed;
    pack_message(text, packed.data());
    EXPECT_EQ(sent.message, packed);
    std::array<int, 63> word;
    rs_encode(packed.data(), word.data());
    EXPECT_EQ(sent.code, word);
    interleave63(word.data(), +1);
    gray_code(word.data(), 63, +1);
    EXPECT_EQ(sent.tones, word);
    // The "CQ " field is followed by the blank after every field.
    EXPECT_EQ(sent.sent_back.text, "CQ  ZL1ABC RF72");
    EXPECT_EQ(jt65::from_tones(sent.tones), sent.code);
}

// Damaged slots come back as the slots they were; an erased slot that was right still counts.
TEST(Chain, ReceiveNamesTheCorrectedSlots) {
    const jt65::transmission sent = jt65::transmit("CQ 123 0Q8ZXW PM95");
    jt65::tone_word tones = sent.tones;
    for (const int slot : {0, 1, 2, 40})
        tones[slot] ^= 5;
    const std::vector<int> erased{2, 62};
    const jt65::reception got = jt65::receive(tones, erased);
    ASSERT_TRUE(got.decoded.ok()) << jt65::describe(got.decoded.failure);
    EXPECT_EQ(got.decoded.message, sent.message);
    EXPECT_EQ(got.corrected_slots, (std::vector<int>{0, 1, 2, 40, 62}));
    EXPECT_EQ(got.text.text, "CQ 123 0Q8ZXW PM95");
    // The number of "CQ nnn" comes back as data, not as a line on the console.
    EXPECT_EQ(got.text.cq_number, 123);
    for (const int slot : got.corrected_slots)
        EXPECT_EQ(jt65::slot_of(jt65::code_index_in(slot)), slot);
}

TEST(Chain, AFailureKeepsTheReceivedMessageAndSaysWhy) {
    jt65::tone_word tones = jt65::transmit("RRR").tones;
    tones[7] = 64;
    const jt65::reception got = jt65::receive(tones);
    EXPECT_EQ(got.decoded.failure, jt65::decode_failure::symbol_out_of_range);
    EXPECT_TRUE(got.corrected_slots.empty());
    const std::vector<int> outside{63};
    EXPECT_EQ(jt65::receive(jt65::transmit("RRR").tones, outside).decoded.failure,
              jt65::decode_failure::erasure_out_of_range);
}

// The note names every character the message cannot carry, once each, in the order sent.
TEST(LossNote, NamesEveryCharacterThatIsLost) {
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"RR~X", "'~' is not one of the 42 characters a message can carry"},
        {"RR~X~Y", "'~' is not one of the 42 characters a message can carry"},
        {"R~R{X~Y", "'~' and '{' are not among the 42 characters a message can carry"},
        // Lower case is carried: the message is sent in capitals.
        {"~a{b}", "'~', '{' and '}' are not among the 42 characters a message can carry"},
    };
    for (const auto& c : cases) {
        const auto note = jt65::loss_note(jt65::transmit(c.text));
        ASSERT_TRUE(note) << c.text;
        EXPECT_EQ(note->substr(note->find("\": ") + 3), c.reason) << c.text;
    }
}

}  // namespace
