// SPDX-License-Identifier: MIT
// Expected values for the jt65lab tests: known-answer values of the nine built-in messages, and
// small independent computations (message word layout, free text, transmit chain).
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "support/builtin_messages.h"

struct message_fields {
    int nc1, nc2, ng;
};

// The three field values of twelve symbols, and back, bit by bit as the message word lays
// them out.
message_fields join_fields(const std::vector<int>& symbols);
std::array<int, 12> cut_fields(int nc1, int nc2, int ng);

// What a message that goes as free text packs to: its first 13 characters in base 42, the
// free-text mark set. text is as packed (upper case).
reference_message free_text_message(const std::string& text);

// The code word (channel order) and the transmitted word of twelve symbols, from the
// independent model of the chain.
std::array<int, 63> codeword_of(const std::array<int, 12>& packed);
std::array<int, 63> transmitted_word(const std::array<int, 63>& codeword);

// "[1,2,3]" for building expected JSON, "1 2 3" for feeding decode, "1,2,3" for --erase.
std::string json_array(const std::vector<int>& values);
std::string blank_separated(const std::vector<int>& values);
std::string comma_separated(const std::vector<int>& values);

template <std::size_t N>
std::vector<int> as_vector(const std::array<int, N>& values) {
    return {values.begin(), values.end()};
}
