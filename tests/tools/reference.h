// SPDX-License-Identifier: MIT
// Expected values for the jt65lab tests: published figures of the nine demo messages, and
// independent small computations that check the code words the tool prints.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

struct reference_message {
    int number;
    std::string text;  // as packed: upper case, without padding
    std::string kind;
    int nc1, nc2, ng;
    std::array<int, 12> packed;
    std::string unpacked;

    friend void PrintTo(const reference_message& m, std::ostream* os) {
        *os << "message " << m.number << " \"" << m.text << "\"";
    }
};

extern const std::array<reference_message, 9> demo_messages;

struct message_fields {
    int nc1, nc2, ng;
};

// The three field values of twelve symbols.
message_fields join_fields(const std::vector<int>& symbols);

// The twelve symbols of three field values, bit by bit as the message word lays them out.
std::array<int, 12> cut_fields(int nc1, int nc2, int ng);

// What a message that goes as free text packs to: its first 13 characters in base 42, the
// free-text mark set. text is as packed (upper case).
reference_message free_text_message(const std::string& text);

// The 63-symbol code word of demo message 1, channel order, parity first.
extern const std::array<int, 63> message1_codeword;

// True when the channel-order word has zeros at all generator roots alpha^3 .. alpha^53 of
// GF(64) built on x^6 + x + 1, evaluated here without the library.
bool is_code_word(const std::array<int, 63>& word);

// Transmitted index of code word index j: the 7 by 9 interleaver sends input k to output
// 9 (k mod 7) + k div 7.
int transmitted_index(int codeword_index);

// The transmitted word: interleaved by that formula, then each symbol Gray-coded (n ^ n >> 1).
std::array<int, 63> transmitted_word(const std::array<int, 63>& codeword);

// Integer array of key in a one-line JSON object ("key":[1,2,3]); empty when absent.
std::vector<int> json_int_array(const std::string& json, const std::string& key);

// "[1,2,3]" for building expected JSON, "1 2 3" for feeding decode.
std::string json_array(const std::vector<int>& values);
std::string blank_separated(const std::vector<int>& values);

template <std::size_t N>
std::vector<int> as_vector(const std::array<int, N>& values) {
    return {values.begin(), values.end()};
}
