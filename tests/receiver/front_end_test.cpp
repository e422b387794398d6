// SPDX-License-Identifier: MIT
// What the receiver refuses to read as a message, and what it reads whatever the scale: flat and
// empty spectra, steady carriers, constant words, words half a bin off.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "candidate_search.h"
#include "jt65/receiver/decoder.h"
#include "jt65/receiver/front_end.h"
#include "tone_fixtures.h"

namespace {

using namespace jt65::receiver;

const std::array<int, 12> FRONT_END_MESSAGE{62, 4, 16, 50, 62, 53, 60, 31, 15, 51, 49, 16};
const char* const ALL_DECODERS[] = {"hard", "erasures:40", "sweep", "soft:1000"};

decoder_choice decoder_of(std::string_view name) {
    return parse_decoder(name).value_or(decoder_choice{});
}

// Es/N0 for an SNR in 2500 Hz at 11025/4096 baud.
double es_n0_at(double snr_db) {
    return std::pow(10.0, (snr_db + 10 * std::log10(2500.0 / (11025.0 / 4096.0))) / 10);
}

spectrum filled(double power) {
    spectrum s;
    for (auto& row : s.power)
        row.fill(power);
    return s;
}

TEST(FrontEnd, SpectraWithoutASignalAreNeverDecoded) {
    spectrum half_empty = filled(1.0);
    for (int slot = 0; slot < 11; ++slot)  // eleven symbols cannot carry a word
        half_empty.power[slot][slot] = 50.0;
    const std::pair<const char*, spectrum> cases[] = {
        {"zeros", filled(0.0)},
        {"ones", filled(1.0)},
        {"largest double", filled(std::numeric_limits<double>::max())},
        {"smallest double", filled(std::numeric_limits<double>::denorm_min())},
        {"not a number", filled(std::nan(""))},
        {"eleven peaks", half_empty},
    };
    for (const auto& [what, powers] : cases) {
        for (const char* name : ALL_DECODERS) {
            const decode_result r = decode_spectrum(powers, decoder_of(name), 1);
            EXPECT_FALSE(r.front_end.signal) << what << ", " << name;
            EXPECT_FALSE(r.decoded) << what << ", " << name;
            EXPECT_EQ(r.decodes, 0) << what << ", " << name;
        }
    }
}

// Noise alone, and plain words at -22 dB, always hold a signal to try.
TEST(FrontEnd, NoiseAndRealWordsAreLookedAt) {
    const reference::Channel codeword = reference::encode(FRONT_END_MESSAGE);
    int read_half_bin = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        prepared_spectrum noise, word;
        prepare_spectrum(fixtures::noisy({}, 0.0, seed), noise);
        prepare_spectrum(fixtures::noisy(codeword, es_n0_at(-22), seed), word);
        EXPECT_TRUE(noise.report.signal) << seed;
        EXPECT_TRUE(word.report.signal) << seed;
        EXPECT_EQ(noise.report.carriers + word.report.carriers, 0) << seed;
        read_half_bin += noise.report.half_bin + word.report.half_bin;
    }
    EXPECT_LE(read_half_bin, 20) << "of 400 words on their bins";
}

TEST(FrontEnd, AConstantWordIsNoMessage) {
    // The constant word of value 5, cleanly received, as the decoders see it without the front
    // end: every decoder finds it, none hands it out.
    reference::Channel constant;
    constant.fill(5);
    const received_word word = read_word(fixtures::clean(constant, 30.0));
    for (const char* name : ALL_DECODERS) {
        const decode_result r = decode_word(word, decoder_of(name), 1);
        EXPECT_FALSE(r.decoded) << name;
        EXPECT_LT(r.metric, 0) << name << ": no candidate at all";
    }
}

TEST(FrontEnd, ACarrierAloneIsNeverAMessage) {
    for (const double db : {-5.0, 0.0, 2.0, 4.0, 6.0, 10.0, 20.0, 40.0}) {
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            const spectrum powers = fixtures::noisy(
                {}, 0.0, seed, {.carrier_bin = static_cast<int>(seed * 11 % 64), .carrier_db = db});
            for (const char* name : ALL_DECODERS) {
                const decode_result r = decode_spectrum(powers, decoder_of(name), seed);
                EXPECT_FALSE(r.decoded) << db << " dB, seed " << seed << ", " << name;
            }
        }
    }
}

// The sent word plus a constant is a code word; once any of the 64 is found, the one that fits
// best is handed out, without a decode of its own.
TEST(CandidateSearch, TheBestTranslateOfAFoundWordIsWeighed) {
    const reference::Channel codeword = reference::encode(FRONT_END_MESSAGE);
    const received_word word = read_word(fixtures::clean(codeword, 30.0));
    for (const int constant : {1, 2, 63}) {
        std::array<int, 63> neighbour;
        for (int k = 0; k < 63; ++k)
            neighbour[k] = codeword[k] ^ constant;
        candidate_search search(word);
        search.add(neighbour);
        search.try_translates();
        EXPECT_EQ(search.best(), codeword) << constant;
        EXPECT_EQ(search.decodes(), 1) << constant;
    }
}

// At -24 dB nearly every word decodes; a carrier 10 dB above the noise would take every decision
// it touches and, trusted, decodes as its own constant word.
TEST(FrontEnd, ASignalUnderACarrierIsDecoded) {
    int decoded = 0;
    constexpr int words = 20;
    for (int w = 0; w < words; ++w) {
        std::array<int, 12> message = FRONT_END_MESSAGE;
        message[0] = w;
        const reference::Channel codeword = reference::encode(message);
        const fixtures::impairments carrier{.carrier_bin = (w * 7) % 64, .carrier_db = 10};
        const spectrum powers = fixtures::noisy(codeword, es_n0_at(-24), 100 + w, carrier);
        const decode_result r = decode_spectrum(powers, decoder_of("soft:10000"), 1);
        EXPECT_EQ(r.front_end.carriers, 1) << w;
        EXPECT_TRUE(!r.decoded || r.codeword == codeword) << "a wrong message, word " << w;
        decoded += r.decoded;
    }
    EXPECT_GE(decoded, 17) << "of " << words;
}

// Scaling by a power of two is exact; for other factors the powers differ in the last bit at
// most, far from any decision, and the metric in its last digits.
TEST(FrontEnd, TheScaleOfThePowersChangesNothing) {
    const reference::Channel codeword = reference::encode(FRONT_END_MESSAGE);
    const spectrum weak = fixtures::noisy(codeword, es_n0_at(-24.5), 7);
    const spectrum noise = fixtures::noisy({}, 0.0, 8);
    for (const spectrum* original : {&weak, &noise}) {
        const decode_result expected = decode_spectrum(*original, decoder_of("soft:2000"), 3);
        for (const double scale : {1e-300, 3.3e-150, 0x1p-600, 0.001, 7.0, 1e150, 1e300}) {
            spectrum scaled = *original;
            for (auto& row : scaled.power)
                for (double& p : row)
                    p *= scale;
            const decode_result r = decode_spectrum(scaled, decoder_of("soft:2000"), 3);
            EXPECT_EQ(r.decoded, expected.decoded) << scale;
            EXPECT_EQ(r.codeword, expected.codeword) << scale;
            EXPECT_NEAR(r.metric, expected.metric, 1e-15) << scale;
            EXPECT_EQ(r.decodes, expected.decodes) << scale;
        }
    }
    EXPECT_TRUE(decode_spectrum(weak, decoder_of("soft:2000"), 3).decoded)
        << "the word must decode";
}

// Half a bin off, every tone splits evenly between two bins and the strongest bin is the wrong
// one in half the symbols: no word decodes on them, at an SNR where words on their bins always do.
TEST(FrontEnd, AWordHalfABinOffIsDecodedEitherSide) {
    for (const double offset : {0.5, -0.5}) {
        int decoded = 0;
        int flagged = 0;
        for (int w = 0; w < 10; ++w) {
            std::array<int, 12> message = FRONT_END_MESSAGE;
            message[3] = w;
            const reference::Channel codeword = reference::encode(message);
            const spectrum powers =
                fixtures::noisy(codeword, es_n0_at(-21), 300 + w, {.offset = offset});
            const decode_result r = decode_spectrum(powers, decoder_of("soft:1000"), 1);
            flagged += r.front_end.half_bin;
            EXPECT_TRUE(!r.decoded || r.codeword == codeword) << "a wrong message, word " << w;
            decoded += r.decoded;
        }
        EXPECT_GE(decoded, 9) << "offset " << offset;
        EXPECT_GE(flagged, 8) << "offset " << offset;
    }
}

}  // namespace
