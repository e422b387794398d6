// SPDX-License-Identifier: MIT
// The receiver's decoders on hand-made and seeded noisy receptions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "jt65/receiver/decoder.h"
#include "jt65/receiver/metric.h"
#include "jt65/receiver/outcome.h"
#include "tone_fixtures.h"

namespace {

using namespace jt65::receiver;

const std::array<int, 12> MESSAGE{62, 4, 16, 50, 62, 53, 60, 31, 15, 51, 49, 16};

decoder_choice named(std::string_view name) {
    const auto choice = parse_decoder(name);
    EXPECT_TRUE(choice.has_value()) << name;
    return choice.value_or(decoder_choice{});
}

TEST(DecoderNames, ReadBackAndRejects) {
    for (const char* name :
         {"hard", "sweep", "erasures:0", "erasures:51", "soft:1", "soft:10000", "soft:10000000",
          "soft:10000:1", "soft:1:12", "quick:1", "quick:10000", "quick:10000:2"})
        EXPECT_EQ(decoder_name(named(name)), name);
    // No second tones is plain soft, and named so.
    EXPECT_EQ(decoder_name(named("soft:300:0")), "soft:300");
    EXPECT_EQ(named("soft:300:4").second_tones, 4);
    EXPECT_EQ(decoder_name(named("quick:300:0")), "quick:300");
    EXPECT_TRUE(named("quick:300:4").noise_test);
    EXPECT_FALSE(named("soft:300:4").noise_test);
    for (const char* bad : {"",
                            "Hard",
                            "sweep:2",
                            "erasures",
                            "erasures:",
                            "erasures:52",
                            "erasures:-1",
                            "erasures:4x",
                            "soft",
                            "soft:0",
                            "soft:+5",
                            "soft:10000001",
                            "soft:99999999999999999999",
                            "soft:10:",
                            "soft:10:13",
                            "soft:10:-1",
                            "soft:10:2:1",
                            "soft::2",
                            "soft:0:2",
                            "soft:10:x",
                            "erasures:4:1",
                            "quick",
                            "quick:",
                            "quick:0",
                            "quick:10:13",
                            "Quick:10",
                            "quick:soft:10"})
        EXPECT_FALSE(parse_decoder(bad).has_value()) << bad;
}

// 30 symbols received wrong but weakly (the wrong tone at 3, the right one at 2, noise 1), the
// other 33 clearly right: beyond the 25 errors of hard decisions, but the 30 least reliable
// symbols hold every error, so erasing them leaves a clean word.
struct weak_errors {
    reference::Channel codeword = reference::encode(MESSAGE);
    spectrum powers = fixtures::clean(codeword, 60.0);
    double true_metric = 0;

    weak_errors() {
        for (int k = 0; k < 60; k += 2) {
            fixtures::set_value(powers, k, codeword[k], 2.0);
            fixtures::set_value(powers, k, codeword[k] ^ 1, 3.0);
        }
        // Of the 51 symbols that count, 21 are clear and the 30 weak ones all do.
        true_metric = (21 * 60.0 / 123.0 + 30 * 2.0 / 67.0) / 51.0;
    }
};

TEST(Decoders, ErasingTheLeastReliableDecodesWhereHardDecisionsFail) {
    const weak_errors fixture;
    const decode_result hard = decode_spectrum(fixture.powers, named("hard"), 1);
    EXPECT_FALSE(hard.decoded);
    EXPECT_EQ(hard.decodes, 1);

    for (const char* name : {"erasures:30", "erasures:40", "sweep", "soft:100"}) {
        const decode_result r = decode_spectrum(fixture.powers, named(name), 1);
        EXPECT_TRUE(r.decoded) << name;
        EXPECT_EQ(r.message, MESSAGE) << name;
        EXPECT_EQ(r.codeword, fixture.codeword) << name;
        EXPECT_NEAR(r.metric, fixture.true_metric, 1e-12) << name;
    }
    // 2e + f <= 51 with e = 30 - f: f = 10 is the fewest erasures that decode (8 leave
    // 2 * 22 + 8 = 52). The sweep (0, 2, .. ) stops there, at its sixth decode, since the word
    // is then beyond doubt.
    EXPECT_TRUE(decode_spectrum(fixture.powers, named("erasures:10"), 1).decoded);
    EXPECT_FALSE(decode_spectrum(fixture.powers, named("erasures:8"), 1).decoded);
    EXPECT_EQ(decode_spectrum(fixture.powers, named("sweep"), 1).decodes, 6);
}

TEST(Decoders, ACleanWordCostsOneDecodeWhateverTheDecoder) {
    const reference::Channel codeword = reference::encode(MESSAGE);
    const spectrum powers = fixtures::clean(codeword, 30.0);
    for (const char* name : {"hard", "erasures:40", "sweep", "soft:10000"}) {
        const decode_result r = decode_spectrum(powers, named(name), 9);
        EXPECT_TRUE(r.decoded) << name;
        EXPECT_EQ(r.message, MESSAGE) << name;
        EXPECT_EQ(r.decodes, 1) << name;
    }
}

// Seeded receptions at about -23.2 dB (Es/N0 = 6.5 dB), where about half the words fail hard
// decisions and soft ones nearly always decode: the first that the sweep does not decode either,
// so that the random information sets have work to do.
struct hard_word {
    reference::Channel codeword;
    spectrum powers;
};

hard_word first_word_beyond_the_sweep() {
    for (std::uint64_t seed = 1;; ++seed) {
        std::array<int, 12> message = MESSAGE;
        message[0] = static_cast<int>(seed % 64);
        hard_word w{reference::encode(message), {}};
        w.powers = fixtures::noisy(w.codeword, 4.5, seed);  // 6.5 dB
        if (!decode_spectrum(w.powers, decoder_choice{decoder_kind::sweep, 0}, 0).decoded) return w;
    }
}

TEST(SoftDecoder, TheSameSeedGivesTheSameSearch) {
    const hard_word w = first_word_beyond_the_sweep();
    const decoder_choice soft = named("soft:3000");
    std::set<int> decodes;
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        const decode_result first = decode_spectrum(w.powers, soft, seed);
        const decode_result again = decode_spectrum(w.powers, soft, seed);
        EXPECT_EQ(first.decoded, again.decoded) << "seed " << seed;
        EXPECT_EQ(first.decodes, again.decodes) << "seed " << seed;
        EXPECT_EQ(first.codeword, again.codeword) << "seed " << seed;
        EXPECT_EQ(first.metric, again.metric) << "seed " << seed;
        EXPECT_TRUE(first.decoded && first.codeword == w.codeword) << "seed " << seed;
        decodes.insert(first.decodes);
    }
    EXPECT_GT(decodes.size(), 1u) << "the seed does not steer the search";
}

// Without a signal no word may pass the threshold; a hundred words of noise through the
// decoders that find the most candidates (erasing 50 of 63 symbols leaves one check symbol, so
// one decode in 64 produces a code word; every information set gives one).
TEST(Decoders, PureNoiseIsNotAccepted) {
    const reference::Channel silence{};
    int candidates = 0;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        const spectrum noise = fixtures::noisy(silence, 0.0, 1000 + seed);
        for (const char* name : {"erasures:50", "sweep", "soft:1000"}) {
            const decode_result r = decode_spectrum(noise, named(name), seed);
            EXPECT_FALSE(r.decoded) << name << " seed " << seed << " metric " << r.metric;
            candidates += r.metric >= 0;
        }
    }
    EXPECT_GT(candidates, 0) << "the threshold was never put to the test";
}

// What a decode hands on: the decoded word's message and the symbols where another tone was
// stronger; without a decode, the hard decisions and no such symbols.
TEST(DecodeOutcome, NamesTheTonesTheDecodeOverrode) {
    const reference::Channel codeword = reference::encode(MESSAGE);
    spectrum powers = fixtures::clean(codeword, 60.0);
    for (const int k : {5, 40})
        fixtures::set_value(powers, k, codeword[k] ^ 1, 80.0);
    const decode_outcome decoded = outcome_of(powers, decode_spectrum(powers, named("hard"), 1));
    EXPECT_EQ(decoded.message, MESSAGE);
    EXPECT_EQ(decoded.weaker_tones,
              (std::vector<int>{fixtures::slot_of(5), fixtures::slot_of(40)}));
    EXPECT_EQ(decoded.codeword[5], codeword[5]);

    const spectrum noise = fixtures::noisy(reference::Channel{}, 0.0, 3);
    const decode_result refused = decode_spectrum(noise, named("hard"), 1);
    ASSERT_FALSE(refused.decoded);
    const decode_outcome hard = outcome_of(noise, refused);
    EXPECT_EQ(hard.codeword, read_word(noise).first);
    EXPECT_TRUE(hard.weaker_tones.empty());
}

// received_word is a plain struct: a caller may fill it with anything.
TEST(Decoders, NoCrashOnAWordFilledInByHand) {
    received_word word = read_word(fixtures::flat());
    word.first.fill(std::numeric_limits<int>::min());
    word.second.fill(std::numeric_limits<int>::max());
    word.first[5] = -1;
    word.second[6] = 64;
    word.total[7] = std::nan("");
    for (const char* name : {"hard", "erasures:51", "sweep", "soft:50", "quick:50"}) {
        const decode_result r = decode_word(word, named(name), 1);
        EXPECT_LE(r.decodes, 50) << name;
    }
}

TEST(Decoders, NoCrashOnPowersThatAreNoMeasurement) {
    spectrum s = fixtures::flat();
    s.power[7].fill(std::nan(""));
    s.power[8].fill(-3.0);
    s.power[9].fill(std::numeric_limits<double>::infinity());
    for (const char* name : {"hard", "erasures:51", "sweep", "soft:50"}) {
        const decode_result r = decode_spectrum(s, named(name), 1);
        EXPECT_LE(r.decodes, 50) << name;
    }
    EXPECT_FALSE(decode_spectrum(fixtures::flat(), named("soft:20"), 1).decoded);
}

}  // namespace
