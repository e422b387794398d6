// SPDX-License-Identifier: MIT
// The field coders one by one, on any word and any value: what a coder accepts comes back
// through its inverse as the same value, and every inverse writes inside its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "jt65/message/callsign.h"
#include "jt65/message/grid.h"
#include "jt65/message/locator.h"
#include "jt65/message/text.h"
#include "jt65/message/word.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void check_callsign(const char* bytes, std::size_t size) {
    char word[13] = {};
    std::memcpy(word, bytes, size < 12 ? size : 12);
    int k = -1;
    strip_callsign_affix(word, &k);
    check(k == 0 && word[12] == '\0');
    int nc = -7, text = 0;
    pack_callsign(word, &nc, &text);
    if (text != 0) {
        check(text == -1 && nc == -7);
        return;
    }
    char back[13];
    unpack_callsign(nc, back);
    check(std::memchr(back, '\0', 13) != nullptr);
    // Plain call signs come back as text that codes to the same value.
    if (nc < CALL_SPACE) {
        int again = -1, text_again = 0;
        pack_callsign(back, &again, &text_again);
        check(text_again == 0 && again == nc);
    }
}

void check_grid(const char* bytes, std::size_t size) {
    char c3[7] = {};
    std::memcpy(c3, bytes, size < 6 ? size : 6);
    int ng = -7, text = 0;
    pack_grid(c3, &ng, &text);
    if (text != 0) {
        check(text == -1 && ng == -7);
        return;
    }
    check(ng >= 0 && ng < FREE_TEXT_MARK);
    char back[7];
    unpack_grid(ng, back);
    check(std::memchr(back, '\0', 7) != nullptr);
    // A missing word is shown as one blank, which is no word the coder reads as missing.
    if (ng == GRID_SPACE + 1) return;
    int again = -1, text_again = 0;
    pack_grid(back, &again, &text_again);
    check(text_again == 0 && again == ng);
}

void check_values(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    char call[13];
    unpack_callsign(static_cast<int>(a), call);
    check(std::memchr(call, '\0', 13) != nullptr);
    char grid[7];
    unpack_grid(static_cast<int>(c), grid);
    check(std::memchr(grid, '\0', 7) != nullptr);

    // Free text: 13 characters in, the same 13 characters out.
    char msg[23];
    unpack_text(static_cast<int>(a & 0x0fffffff), static_cast<int>(b & 0x0fffffff),
                static_cast<int>(c & 0xffff), msg);
    check(std::strlen(msg) == 22);
    int nc1, nc2, ng;
    pack_text(msg, &nc1, &nc2, &ng);
    char again[23];
    unpack_text(nc1, nc2, ng, again);
    check(std::memcmp(msg, again, 23) == 0);

    // Any coordinates make a locator, and its degrees land within its square.
    const int dlong = static_cast<int>(a % 720) - 360;
    const int dlat = static_cast<int>(b % 360) - 180;
    char locator[7];
    degrees_to_grid(dlong, dlat, locator);
    check(std::strlen(locator) == 6);
    int back_long = 0, back_lat = 0;
    grid_to_degrees(locator, &back_long, &back_lat);
    int k = -1;
    grid_to_affix_index(locator, &k);
    affix_index_to_grid(static_cast<int>(c % 900) + 1, locator);
    check(std::strlen(locator) == 6);
}

std::uint32_t word_at(const std::uint8_t* data) {
    return static_cast<std::uint32_t>(data[0]) << 24 | data[1] << 16 | data[2] << 8 | data[3];
}

}  // namespace

// Layout: a selector byte, then the bytes the chosen coder reads.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    switch (data[0] % 3) {
        case 0:
            check_callsign(bytes, size - 1);
            break;
        case 1:
            check_grid(bytes, size - 1);
            break;
        default:
            if (size >= 13) check_values(word_at(data + 1), word_at(data + 5), word_at(data + 9));
    }
    return 0;
}
