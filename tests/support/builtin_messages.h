// SPDX-License-Identifier: MIT
// The nine built-in messages with their known-answer field values, symbols and received texts.
#pragma once

#include <array>
#include <ostream>
#include <string>

// Holds expected values for tests to compare against and computes nothing itself. An entry carries
// one message through its forms: the text, the integers nc1, nc2 and ng, the twelve six-bit
// symbols made from them, and the text that comes back. Entries are filled in by position, so two
// swapped integers would still compile.
struct reference_message {
    int number;
    std::string text;  // as packed: upper case, without padding
    std::string kind;
    int nc1, nc2, ng;
    std::array<int, 12> packed;
    std::string unpacked;
    std::string stored = "";  // as the demo holds it, padded with blanks

    // GoogleTest finds this by argument-dependent lookup when it prints a message; without it,
    // reports would fall back to a dump of the object's bytes.
    friend void PrintTo(const reference_message& m, std::ostream* os) {
        *os << "message " << m.number << " \"" << m.text << "\"";
    }
};

// The symbols are nc1 (28 bits), nc2 (28) and ng (16) end to end, highest bit first, so symbols 4
// and 9 straddle two fields: in message 1, symbol 4 is 62, giving nc1 its low bits 1111 and nc2
// its top bits 10. Tests pick entries by index, and entry i has number i + 1, so keep the order.
// Message 1's symbols recur as the last twelve values of message1_codeword and must change
// together with them.
inline const std::array<reference_message, 9> demo_messages{{
    {1,
     "Q5ZKV QX2VM JO40",
     "structured",
     260326191,
     190783295,
     15440,
     {62, 4, 16, 50, 62, 53, 60, 31, 15, 51, 49, 16},
     "Q5ZKV  QX2VM  JO40",
     "Q5ZKV QX2VM JO40      "},
    {2,
     "CQ 0Q8ZXW PM95",
     "structured",
     262177561,
     5293912,
     3725,
     {62, 32, 32, 49, 36, 5, 3, 7, 22, 0, 58, 13},
     "CQ  0Q8ZXW PM95",
     "CQ 0Q8ZXW PM95        "},
    {3,
     "0Q8ZXW QX2VM JO40",
     "structured",
     5293912,
     190783295,
     15440,
     {1, 16, 49, 53, 34, 53, 60, 31, 15, 51, 49, 16},
     "0Q8ZXW QX2VM  JO40",
     "0Q8ZXW QX2VM JO40     "},
    {4,
     "QX2VM 0Q8ZXW -08",
     "structured",
     190783295,
     5293912,
     32409,
     {45, 31, 7, 51, 60, 5, 3, 7, 22, 7, 58, 25},
     "QX2VM  0Q8ZXW -08",
     "QX2VM 0Q8ZXW -08      "},
    {5,
     "0Q8ZXW QX2VM RO",
     "structured",
     5293912,
     190783295,
     32462,
     {1, 16, 49, 53, 34, 53, 60, 31, 15, 55, 59, 14},
     "0Q8ZXW QX2VM  RO",
     "0Q8ZXW QX2VM RO       "},
    {6,
     "RRR",
     "free_text",
     172130689,
     229506552,
     65052,
     {41, 2, 32, 24, 7, 26, 55, 61, 62, 15, 56, 28},
     "RRR" + std::string(19, ' '),
     "RRR                   "},
    {7,
     "73",
     "free_text",
     44138377,
     229506552,
     65052,
     {10, 33, 31, 56, 39, 26, 55, 61, 62, 15, 56, 28},
     "73" + std::string(20, ' '),
     "73                    "},
    {8,
     "QRZ 0Q8ZXW PM95",
     "structured",
     262177562,
     5293912,
     3725,
     {62, 32, 32, 49, 40, 5, 3, 7, 22, 0, 58, 13},
     "QRZ  0Q8ZXW PM95",
     "QRZ 0Q8ZXW PM95       "},
    {9,
     "CQ 0Q8ZXW/4 BP30",
     "structured",
     262177561,
     5293912,
     30030,
     {62, 32, 32, 49, 36, 5, 3, 7, 22, 7, 21, 14},
     "CQ  0Q8ZXW BP30",
     "CQ 0Q8ZXW/4 BP30     "},
}};

// The known-answer code word of message 1, channel order, parity first.
inline constexpr std::array<int, 63> message1_codeword{
    49, 18, 25, 33, 5,  50, 34, 2,  23, 24, 34, 36, 36, 32, 55, 14, 11, 54, 37, 44, 30,
    60, 22, 39, 45, 5,  55, 36, 37, 30, 3,  45, 7,  11, 20, 61, 44, 23, 16, 27, 28, 13,
    14, 41, 1,  61, 24, 26, 35, 45, 51, 62, 4,  16, 50, 62, 53, 60, 31, 15, 51, 49, 16};
