// SPDX-License-Identifier: MIT
#include "jt65/message/grid.h"

#include <cstring>

#include "ascii.h"
#include "jt65/message/locator.h"
#include "jt65/message/word.h"

namespace {

using message_detail::is_digit;

constexpr int NO_WORD = GRID_SPACE + 1;
constexpr int REPORT_BASE = GRID_SPACE + 1;     // -NN is REPORT_BASE + NN
constexpr int R_REPORT_BASE = GRID_SPACE + 31;  // R-NN is R_REPORT_BASE + NN
constexpr int MAX_REPORT = 30;
constexpr int RO_VALUE = GRID_SPACE + 62;
constexpr int RRR_VALUE = GRID_SPACE + 63;
constexpr int SEVENTY_THREE_VALUE = GRID_SPACE + 64;
static_assert(R_REPORT_BASE == REPORT_BASE + MAX_REPORT);
static_assert(RO_VALUE == R_REPORT_BASE + MAX_REPORT + 1);
static_assert(SEVENTY_THREE_VALUE < FREE_TEXT_MARK);

constexpr int FIELDS = 18;  // 'A'..'R'
constexpr int COLUMNS = 10 * FIELDS;
static_assert(COLUMNS * COLUMNS == GRID_SPACE);

bool is_field_letter(char c) {
    return c >= 'A' && c < 'A' + FIELDS;
}

// Report number of a word that is exactly two digits 01..30 followed by the end, else -1.
int report_number(const char* digits) {
    if (!is_digit(digits[0]) || !is_digit(digits[1]) || digits[2] != '\0') return -1;
    const int n = 10 * (digits[0] - '0') + (digits[1] - '0');
    return n >= 1 && n <= MAX_REPORT ? n : -1;
}

// Value of a report or short reply, which must be the whole word; -1 for any other word.
int report_or_reply_value(const char* c3) {
    if (c3[0] == '-') {
        const int n = report_number(c3 + 1);
        return n < 0 ? -1 : REPORT_BASE + n;
    }
    if (c3[0] == 'R' && c3[1] == '-') {
        const int n = report_number(c3 + 2);
        return n < 0 ? -1 : R_REPORT_BASE + n;
    }
    if (std::strcmp(c3, "RO") == 0) return RO_VALUE;
    if (std::strcmp(c3, "RRR") == 0) return RRR_VALUE;
    if (std::strcmp(c3, "73") == 0) return SEVENTY_THREE_VALUE;
    return -1;
}

// The square of a word whose first four characters are a locator, else -1. Counted from its
// west and south edges: grid_to_degrees rounds southern latitudes toward the equator, which
// would move them one row north.
int locator_value(const char* c3) {
    // Short-circuit order matters: a NUL fails a test before the next character is read.
    if (!is_field_letter(c3[0]) || !is_field_letter(c3[1]) || !is_digit(c3[2]) ||
        !is_digit(c3[3])) {
        return -1;
    }
    const int column = 10 * (c3[0] - 'A') + (c3[2] - '0');  // eastward from the antimeridian
    const int row = 10 * (c3[1] - 'A') + (c3[3] - '0');     // northward from the south pole
    return COLUMNS * (COLUMNS - 1 - column) + row;
}

void put_report(int n, char* out) {
    out[0] = '-';
    out[1] = static_cast<char>('0' + n / 10);
    out[2] = static_cast<char>('0' + n % 10);
    out[3] = '\0';
}

}  // namespace

void pack_grid(const char* c3, int* ng, int* text3) noexcept {
    *text3 = 0;
    if (c3[0] == '\0' || std::strncmp(c3, "    ", 4) == 0) {
        *ng = NO_WORD;
        return;
    }
    if (const int value = report_or_reply_value(c3); value >= 0) {
        *ng = value;
        return;
    }
    if (const int value = locator_value(c3); value >= 0) {
        *ng = value;
        return;
    }
    *text3 = -1;
}

void unpack_grid(int ng, char grid[7]) noexcept {
    std::memset(grid, '\0', 7);
    grid[0] = ' ';
    if (ng < 0) return;
    if (ng < GRID_SPACE) {
        // The west and south edges of the square: the sub-square comes back as "aa".
        const int dlat = ng % COLUMNS - 90;
        const int dlong = 2 * (ng / COLUMNS) - 178;
        degrees_to_grid(dlong, dlat, grid);
        return;
    }

    const int n = ng - REPORT_BASE;
    if (n >= 1 && n <= MAX_REPORT) {
        put_report(n, grid);
    } else if (n > MAX_REPORT && n <= 2 * MAX_REPORT) {
        grid[0] = 'R';
        put_report(n - MAX_REPORT, grid + 1);
    } else if (ng == RO_VALUE) {
        std::strcpy(grid, "RO");
    } else if (ng == RRR_VALUE) {
        std::strcpy(grid, "RRR");
    } else if (ng == SEVENTY_THREE_VALUE) {
        std::strcpy(grid, "73");
    }
}
