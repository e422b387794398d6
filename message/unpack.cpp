// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstring>

#include "affix.h"
#include "ascii.h"
#include "call_values.h"
#include "jt65/message/callsign.h"
#include "jt65/message/grid.h"
#include "jt65/message/locator.h"
#include "jt65/message/message.h"
#include "jt65/message/text.h"
#include "jt65/message/word.h"

namespace {

using message_detail::bounded_length;
using message_detail::CQ_NUMBER_BASE;
using message_detail::CQ_NUMBER_LAST;
using message_detail::CQ_VALUE;
using message_detail::QRZ_VALUE;

constexpr int FIELD_LENGTH = 12;
constexpr int GRID_CHARS = 4;  // a locator travels as its square only

// "CQ", "QRZ" and "CQ nnn" are read in the first field only; the second reads them as ".".
void first_field_text(int nc1, char c1[13], int* cq_number) {
    std::memset(c1, '\0', FIELD_LENGTH + 1);
    if (nc1 == CQ_VALUE) {
        std::strcpy(c1, "CQ ");
    } else if (nc1 == QRZ_VALUE) {
        std::strcpy(c1, "QRZ ");
    } else if (nc1 >= CQ_NUMBER_BASE && nc1 <= CQ_NUMBER_LAST) {
        const int number = nc1 - CQ_NUMBER_BASE;
        *cq_number = number;
        std::snprintf(c1, FIELD_LENGTH + 1, "CQ %03d", number);
    } else {
        unpack_callsign(nc1, c1);
    }
}

void put_affix(const char grid[7], char c1[13], char c2[13]) {
    // Zero-filled: a report or reply is shorter than a locator.
    char grid6[7] = {};
    std::memcpy(grid6, grid, static_cast<std::size_t>(bounded_length(grid, 6)));
    int k = 0;
    grid_to_affix_index(grid6, &k);
    if (k >= 1 && k <= 450) {
        apply_affix(k, c1);
    } else if (k >= 451 && k <= 900) {
        apply_affix(k, c2);
    }
}

// Appends characters, holding the write position at the last one so the NUL always fits.
class TextWriter {
  public:
    explicit TextWriter(char* text) : text_(text) {}
    void put(char c) {
        text_[position_] = c;
        if (position_ < MESSAGE_LENGTH) ++position_;
    }
    void put_word(const char* word) {
        const int n = bounded_length(word, FIELD_LENGTH);
        for (int i = 0; i < n; ++i)
            put(word[i]);
        put(' ');
    }
    void finish() { text_[position_] = '\0'; }

  private:
    char* text_;
    int position_ = 0;
};

}  // namespace

void apply_affix(int k, char text[13]) noexcept {
    // Affixes are not carried by the message word, so there is nothing to put back.
    static_cast<void>(k);
    static_cast<void>(text);
}

// The text of twelve symbols; *cq_number receives the number of a "CQ nnn" first field, and is
// left alone otherwise.
void unpack_message_text(const int symbols[12], char text[23], int* cq_number) noexcept {
    int nc1 = 0;
    int nc2 = 0;
    int ng = 0;
    join_message_word(symbols, &nc1, &nc2, &ng);
    if (ng >= FREE_TEXT_MARK) {
        unpack_text(nc1, nc2, ng, text);
        return;
    }

    char c1[FIELD_LENGTH + 1];
    char c2[FIELD_LENGTH + 1];
    char grid[7];
    first_field_text(nc1, c1, cq_number);
    unpack_callsign(nc2, c2);
    unpack_grid(ng, grid);
    put_affix(grid, c1, c2);

    std::memset(text, '\0', MESSAGE_LENGTH + 1);
    TextWriter writer(text);
    writer.put_word(c1);
    writer.put_word(c2);
    // NULs included: a report or reply ends the text at its own NUL.
    for (int i = 0; i < GRID_CHARS; ++i)
        writer.put(grid[i]);
    writer.finish();
}

void unpack_message(const int symbols[12], char text[23], std::FILE* diagnostics) noexcept {
    int cq_number = -1;
    unpack_message_text(symbols, text, &cq_number);
    if (diagnostics != nullptr && cq_number >= 0) std::fprintf(diagnostics, "CQ ,%d\n", cq_number);
}

void unpack_message(const int symbols[12], char text[23]) noexcept {
    unpack_message(symbols, text, stdout);
}

namespace jt65 {

unpacked_message unpack(const std::array<int, 12>& symbols) {
    char text[MESSAGE_LENGTH + 1];
    int cq_number = -1;
    unpack_message_text(symbols.data(), text, &cq_number);
    unpacked_message out{text, std::nullopt};
    if (cq_number >= 0) out.cq_number = cq_number;
    return out;
}

}  // namespace jt65
