// SPDX-License-Identifier: MIT
#include "jt65/message/text.h"

#include <cstring>

#include "jt65/message/message.h"

namespace {

constexpr unsigned TEXT_RADIX = FREE_TEXT_ALPHABET.size();
constexpr unsigned BLANK_DIGIT = 36;
static_assert(TEXT_RADIX == 42 && FREE_TEXT_ALPHABET[BLANK_DIGIT] == ' ');

constexpr int TEXT_LENGTH = 13;

// Characters 0..4 and 5..9 each fill 27 bits of a call sign field; 10..12 need 17 bits, the
// 15 low ones in ng and one each in the spare low bits of nc1 and nc2.
struct Group {
    int first;
    int count;
};
constexpr Group GROUPS[3] = {{0, 5}, {5, 5}, {10, 3}};

constexpr unsigned BIT15 = 1u << 15;
constexpr unsigned BIT16 = 1u << 16;
constexpr unsigned LOW15 = BIT15 - 1;
static_assert(TEXT_RADIX * TEXT_RADIX * TEXT_RADIX <= 2 * BIT16,
              "three characters must fit 17 bits");

unsigned digit_of(char c) {
    const std::size_t found = FREE_TEXT_ALPHABET.find(c);
    return found != std::string_view::npos ? static_cast<unsigned>(found) : BLANK_DIGIT;
}

unsigned pack_group(const char* msg, Group group) {
    unsigned number = 0;
    for (int i = 0; i < group.count; ++i)
        number = number * TEXT_RADIX + digit_of(msg[group.first + i]);
    return number;
}

// Larger numbers than the group holds can arrive from the channel; their excess is dropped.
void unpack_group(unsigned number, Group group, char* msg) {
    for (int i = group.count - 1; i >= 0; --i) {
        msg[group.first + i] = FREE_TEXT_ALPHABET[number % TEXT_RADIX];
        number /= TEXT_RADIX;
    }
}

}  // namespace

void pack_text(const char* msg, int* nc1, int* nc2, int* ng) noexcept {
    const unsigned x = pack_group(msg, GROUPS[0]);
    const unsigned y = pack_group(msg, GROUPS[1]);
    const unsigned t = pack_group(msg, GROUPS[2]);
    *nc1 = static_cast<int>(2 * x + ((t & BIT15) ? 1 : 0));
    *nc2 = static_cast<int>(2 * y + ((t & BIT16) ? 1 : 0));
    *ng = static_cast<int>(t & LOW15);
}

void unpack_text(int nc1, int nc2, int ng, char msg[23]) noexcept {
    // Unsigned, so that no received value can give a negative digit.
    const auto u1 = static_cast<unsigned>(nc1);
    const auto u2 = static_cast<unsigned>(nc2);
    unsigned t = static_cast<unsigned>(ng) & LOW15;
    if (u1 & 1u) t += BIT15;
    if (u2 & 1u) t += BIT16;

    unpack_group(u1 / 2, GROUPS[0], msg);
    unpack_group(u2 / 2, GROUPS[1], msg);
    unpack_group(t, GROUPS[2], msg);
    std::memset(msg + TEXT_LENGTH, ' ', MESSAGE_LENGTH - TEXT_LENGTH);
    msg[MESSAGE_LENGTH] = '\0';
}
