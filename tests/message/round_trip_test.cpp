// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "test_support.h"

namespace {

using message_test::free_text_of;
using message_test::is_free_text;
using message_test::pack;
using message_test::pad;
using message_test::pick;
using message_test::pick_char;
using message_test::unpack;

constexpr const char* DIGITS = "0123456789";
constexpr const char* LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* ALNUM = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A word as sent (case mixed at random) and the text it comes back as.
struct Word {
    std::string sent;
    std::string received;
};

std::string mixed_case(std::mt19937& gen, std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z' && pick(gen, 2) == 0) c = static_cast<char>(c + 32);
    }
    return s;
}

// A call sign with its digit in position 2 (up to six characters) or in position 1 (up to
// five); either comes back padded to six characters.
std::string random_call(std::mt19937& gen) {
    for (;;) {
        std::string call;
        call += pick_char(gen, ALNUM);
        if (pick(gen, 2) == 0) call += pick_char(gen, ALNUM);
        call += pick_char(gen, DIGITS);
        const unsigned suffix = pick(gen, 4);
        for (unsigned i = 0; i < suffix; ++i)
            call += pick_char(gen, LETTERS);
        // A call sign beginning with "3D0" comes back as "3DA0".
        if (call.rfind("3D0", 0) != 0) return call;
    }
}

Word random_first_word(std::mt19937& gen) {
    switch (pick(gen, 8)) {
        case 0:
            return {"CQ", "CQ  "};
        case 1:
            return {"QRZ", "QRZ  "};
        case 2: {
            std::string number(3, '0');
            for (char& c : number)
                c = pick_char(gen, DIGITS);
            return {"CQ " + number, "CQ " + number + " "};
        }
        default: {
            const std::string call = random_call(gen);
            return {call, pad(call, 6) + " "};
        }
    }
}

// After "CQ", a call sign of three digits would read as the number of "CQ nnn".
Word random_second_word(std::mt19937& gen, const Word& first) {
    for (;;) {
        const std::string call = random_call(gen);
        const bool number = call.size() == 3 && call.find_first_not_of(DIGITS) == std::string::npos;
        if (first.sent != "CQ" || !number) return {call, pad(call, 6) + " "};
    }
}

// prefix, then n (0..99) in two digits.
std::string with_two_digits(std::string prefix, unsigned n) {
    prefix += static_cast<char>('0' + n / 10);
    prefix += static_cast<char>('0' + n % 10);
    return prefix;
}

// An empty sent word means the message has only two words.
Word random_third_word(std::mt19937& gen) {
    switch (pick(gen, 7)) {
        case 0:
            return {"", " "};
        case 1:
            return {"000", " "};
        case 2: {
            const std::string w = with_two_digits("-", 1 + pick(gen, 30));
            return {w, w};
        }
        case 3: {
            const std::string w = with_two_digits("R-", 1 + pick(gen, 30));
            return {w, w};
        }
        case 4: {
            const char* const replies[] = {"RO", "RRR", "73"};
            const std::string w = replies[pick(gen, 3)];
            return {w, w};
        }
        default: {
            std::string w;
            w += static_cast<char>('A' + pick(gen, 18));
            w += static_cast<char>('A' + pick(gen, 18));
            w += pick_char(gen, DIGITS);
            w += pick_char(gen, DIGITS);
            return {w, w};
        }
    }
}

TEST(MessageRoundTrip, RandomStructuredMessagesComeBackInTheirUnpackedForm) {
    std::mt19937 gen(31337);
    for (int i = 0; i < 20000; ++i) {
        const Word w1 = random_first_word(gen);
        const Word w2 = random_second_word(gen, w1);
        const Word w3 = random_third_word(gen);
        std::string text = mixed_case(gen, w1.sent + " " + w2.sent);
        if (!w3.sent.empty()) {
            text += ' ';
            text += mixed_case(gen, w3.sent);
        }
        text += std::string(pick(gen, 23 - static_cast<unsigned>(text.size())), ' ');

        const auto symbols = pack(text);
        ASSERT_FALSE(is_free_text(symbols)) << "iteration " << i << ": \"" << text << "\"";
        ASSERT_EQ(unpack(symbols), w1.received + w2.received + w3.received)
            << "iteration " << i << ": \"" << text << "\"";
    }
}

// A character of "+-.?" first makes the first word no call sign, and keeping '/' out of that
// word keeps a call sign from appearing behind a dropped prefix.
TEST(MessageRoundTrip, RandomFreeTextsComeBackAsTheirFirstThirteenCharacters) {
    constexpr const char* ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ +-./?";
    std::mt19937 gen(8086);
    for (int i = 0; i < 20000; ++i) {
        std::string text(1 + pick(gen, 22), ' ');
        for (char& c : text)
            c = pick_char(gen, ALPHABET);
        text[0] = pick_char(gen, "+-.?");
        for (std::size_t j = 0; j < text.size() && text[j] != ' '; ++j) {
            if (text[j] == '/') text[j] = '.';
        }
        text = mixed_case(gen, text);

        const auto symbols = pack(text);
        ASSERT_TRUE(is_free_text(symbols)) << "iteration " << i << ": \"" << text << "\"";
        ASSERT_EQ(unpack(symbols), free_text_of(text))
            << "iteration " << i << ": \"" << text << "\"";
    }
}

}  // namespace
