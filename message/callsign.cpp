// SPDX-License-Identifier: MIT
#include "jt65/message/callsign.h"

#include <cstring>

#include "ascii.h"
#include "call_values.h"
#include "jt65/message/word.h"

namespace {

using message_detail::bounded_length;
using message_detail::CQ_NUMBER_BASE;
using message_detail::CQ_VALUE;
using message_detail::is_digit;
using message_detail::is_upper;
using message_detail::QRZ_VALUE;
using message_detail::to_upper;

constexpr char ALPHABET[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
constexpr int BLANK_INDEX = 36;
constexpr int FIRST_LETTER_INDEX = 10;
constexpr int CALL_LENGTH = 6;
constexpr int WORD_LENGTH = 12;  // a word buffer holds 13 bytes

// Mixed radix of the six positions: any, no blank, digit, then three letters-or-blank.
constexpr int RADIX[CALL_LENGTH] = {37, 36, 10, 27, 27, 27};
static_assert(RADIX[0] * RADIX[1] * RADIX[2] * RADIX[3] * RADIX[4] * RADIX[5] == CALL_SPACE);

bool admits(int position, char c) {
    switch (position) {
        case 0:
            return is_digit(c) || is_upper(c) || c == ' ';
        case 1:
            return is_digit(c) || is_upper(c);
        case 2:
            return is_digit(c);
        default:
            return is_upper(c) || c == ' ';
    }
}

int alphabet_index(char c) {
    if (is_digit(c)) return c - '0';
    if (is_upper(c)) return c - 'A' + FIRST_LETTER_INDEX;
    return BLANK_INDEX;
}

// Positions 3..5 admit no digits, so their digit counts from 'A'.
int position_digit(int position, char c) {
    const int index = alphabet_index(c);
    return position >= 3 ? index - FIRST_LETTER_INDEX : index;
}

char position_char(int position, int digit) {
    return ALPHABET[position >= 3 ? digit + FIRST_LETTER_INDEX : digit];
}

void pad_to_call_length(char word[13]) {
    const int length = bounded_length(word, CALL_LENGTH);
    if (length == CALL_LENGTH) return;
    for (int i = length; i < CALL_LENGTH; ++i)
        word[i] = ' ';
    word[CALL_LENGTH] = '\0';
}

// "3DA0" does not fit the six positions; dropping the "A" makes it "3D0", which does.
void shorten_3da0_prefix(char word[13]) {
    if (std::strncmp(word, "3DA0", 4) != 0) return;
    const int length = bounded_length(word, WORD_LENGTH);
    std::memmove(word + 2, word + 3, static_cast<std::size_t>(length - 3));
    word[length - 1] = '\0';
    pad_to_call_length(word);
}

// Inverse of shorten_3da0_prefix: the field text may grow to seven characters.
void restore_3da0_prefix(char word[13]) {
    if (std::strncmp(word, "3D0", 3) != 0) return;
    const int length = bounded_length(word, WORD_LENGTH - 1);
    std::memmove(word + 3, word + 2, static_cast<std::size_t>(length - 2));
    word[2] = 'A';
    word[length + 1] = '\0';
}

// Value of "CQ", "QRZ" or "CQ nnn" in a padded word, or -1 for any other word.
int special_word_value(const char word[13]) {
    if (std::strncmp(word, "CQ ", 3) == 0) {
        if (is_digit(word[3]) && is_digit(word[4]) && is_digit(word[5])) {
            return CQ_NUMBER_BASE + (word[3] - '0') * 100 + (word[4] - '0') * 10 + (word[5] - '0');
        }
        return CQ_VALUE;
    }
    if (std::strncmp(word, "QRZ ", 4) == 0) return QRZ_VALUE;
    return -1;
}

// Lines the word up on the six positions so that its digit lands in position 2. False when
// the word cannot be lined up.
bool align_call(const char word[13], char tmp[7]) {
    std::memset(tmp, ' ', CALL_LENGTH);
    tmp[CALL_LENGTH] = '\0';
    if (is_digit(word[2])) {
        std::memcpy(tmp, word, CALL_LENGTH);
    } else if (is_digit(word[1])) {
        if (word[5] != ' ') return false;  // six characters would not fit behind a blank
        std::memcpy(tmp + 1, word, CALL_LENGTH - 1);
    }
    return true;
}

}  // namespace

void strip_callsign_affix(char word[13], int* k) noexcept {
    *k = 0;
    int end = 0;
    while (end < WORD_LENGTH && word[end] != ' ' && word[end] != '\0')
        ++end;
    int slash = 0;
    while (slash < end && word[slash] != '/')
        ++slash;
    if (slash == end) return;

    if (slash <= end - 4) {
        const int kept = end - slash - 1;
        std::memmove(word, word + slash + 1, static_cast<std::size_t>(kept));
        word[kept] = '\0';
    } else if (slash == end - 2) {
        word[slash] = '\0';
    }
}

void pack_callsign(char word[13], int* nc, int* text) noexcept {
    *text = 0;
    pad_to_call_length(word);
    shorten_3da0_prefix(word);

    if (const int special = special_word_value(word); special >= 0) {
        *nc = special;
        return;
    }

    char tmp[CALL_LENGTH + 1];
    if (!align_call(word, tmp)) {
        *text = -1;
        return;
    }
    for (int i = 0; i < CALL_LENGTH; ++i) {
        tmp[i] = to_upper(tmp[i]);
        if (!admits(i, tmp[i])) {
            *text = -1;
            return;
        }
    }

    int value = 0;
    for (int i = 0; i < CALL_LENGTH; ++i)
        value = value * RADIX[i] + position_digit(i, tmp[i]);
    *nc = value;
}

void unpack_callsign(int nc, char word[13]) noexcept {
    std::memset(word, '\0', 13);
    if (nc < 0 || nc >= CALL_SPACE) {
        word[0] = '.';
        return;
    }

    int value = nc;
    for (int i = CALL_LENGTH - 1; i > 0; --i) {
        word[i] = position_char(i, value % RADIX[i]);
        value /= RADIX[i];
    }
    word[0] = position_char(0, value);

    // A blank in front means the digit sat in position 1: the call sign starts one later.
    if (word[0] == ' ') {
        std::memmove(word, word + 1, CALL_LENGTH - 1);
        word[CALL_LENGTH - 1] = ' ';
    }
    restore_3da0_prefix(word);
}
