// SPDX-License-Identifier: MIT
// A message carried through the transmit chain, with the text a receiver reads back from it.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct transmission {
    std::string message;             // as packed: upper-cased, without padding
    std::array<int, 12> packed{};    // the message word
    std::array<int, 63> codeword{};  // channel order, parity first
    std::array<int, 63> channel{};   // interleaved and Gray-coded, as transmitted
    std::string unpacked;            // what unpacking the message word writes
};

// message holds at most MESSAGE_LENGTH characters (message_text.h).
transmission transmit(std::string_view message);
