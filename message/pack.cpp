// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstring>

#include "ascii.h"
#include "jt65/message/callsign.h"
#include "jt65/message/grid.h"
#include "jt65/message/message.h"
#include "jt65/message/text.h"
#include "jt65/message/word.h"

namespace {

using message_detail::bounded_length;
using message_detail::is_digit;
using message_detail::to_upper;

constexpr int CALL_WORD_LENGTH = 12;
constexpr int GRID_WORD_LENGTH = 6;
constexpr int CQ_NUMBER_LENGTH = 6;  // "CQ nnn"

struct Words {
    char c1[CALL_WORD_LENGTH + 1] = {};
    char c2[CALL_WORD_LENGTH + 1] = {};
    char c3[GRID_WORD_LENGTH + 1] = {};
    bool fit = true;  // false when a word was longer than its buffer
};

// Position of the first blank at or after from, or the end of the text.
int next_blank(const char* text, int length, int from) {
    while (from < length && text[from] != ' ')
        ++from;
    return from;
}

// Copies text[begin, end) with a NUL; a word too long for its buffer is left empty.
bool copy_word(const char* text, int begin, int end, char* word, int capacity) {
    const int n = end - begin;
    if (n > capacity) return false;
    std::memcpy(word, text + begin, static_cast<std::size_t>(n));
    word[n] = '\0';
    return true;
}

// "CQ nnn" goes to the first field as one word, although it holds a blank.
bool starts_with_cq_number(const char* text, int length) {
    return length >= CQ_NUMBER_LENGTH && std::strncmp(text, "CQ ", 3) == 0 && is_digit(text[3]) &&
           is_digit(text[4]) && is_digit(text[5]) &&
           (length == CQ_NUMBER_LENGTH || text[CQ_NUMBER_LENGTH] == ' ');
}

// Splits at every blank. The end of the text ends the word it is in; words after it are empty.
Words split_words(const char* text, int length) {
    Words words;
    const int end1 =
        starts_with_cq_number(text, length) ? CQ_NUMBER_LENGTH : next_blank(text, length, 0);
    words.fit = copy_word(text, 0, end1, words.c1, CALL_WORD_LENGTH);
    if (end1 >= length) return words;

    const int end2 = next_blank(text, length, end1 + 1);
    words.fit &= copy_word(text, end1 + 1, end2, words.c2, CALL_WORD_LENGTH);
    if (end2 >= length) return words;

    const int end3 = next_blank(text, length, end2 + 1);
    words.fit &= copy_word(text, end2 + 1, end3, words.c3, GRID_WORD_LENGTH);
    return words;
}

}  // namespace

void pack_message(char msg[23], int symbols[12]) noexcept {
    // Nothing past the NUL is a message character, so work on a copy that ends there.
    const int length = bounded_length(msg, MESSAGE_LENGTH);
    for (int i = 0; i < length; ++i)
        msg[i] = to_upper(msg[i]);
    char text[MESSAGE_LENGTH + 1] = {};
    std::memcpy(text, msg, static_cast<std::size_t>(length));

    Words words = split_words(text, length);
    if (std::strcmp(words.c3, "000") == 0) std::strcpy(words.c3, "    ");  // no third word

    int k1 = 0;
    int k2 = 0;
    int text1 = 0;
    int text2 = 0;
    int text3 = 0;
    int nc1 = 0;
    int nc2 = 0;
    int ng = 0;
    strip_callsign_affix(words.c1, &k1);
    pack_callsign(words.c1, &nc1, &text1);
    strip_callsign_affix(words.c2, &k2);
    pack_callsign(words.c2, &nc2, &text2);
    pack_grid(words.c3, &ng, &text3);

    if (!words.fit || text1 != 0 || text2 != 0 || text3 != 0) {
        pack_text(text, &nc1, &nc2, &ng);
        ng += FREE_TEXT_MARK;
    }
    cut_message_word(nc1, nc2, ng, symbols);
}

namespace jt65 {

std::array<int, 12> pack(std::string_view text, std::string* as_packed) {
    char buffer[MESSAGE_LENGTH + 1];
    std::memset(buffer, ' ', MESSAGE_LENGTH);
    buffer[MESSAGE_LENGTH] = '\0';
    const std::size_t length = std::min(text.size(), std::size_t{MESSAGE_LENGTH});
    std::memcpy(buffer, text.data(), length);
    std::array<int, 12> symbols{};
    pack_message(buffer, symbols.data());
    if (as_packed != nullptr) as_packed->assign(buffer, length);
    return symbols;
}

}  // namespace jt65
