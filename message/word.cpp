// SPDX-License-Identifier: MIT
#include "jt65/message/word.h"

void cut_message_word(int nc1, int nc2, int ng, int symbols[12]) noexcept {
    symbols[0] = (nc1 >> 22) & 63;
    symbols[1] = (nc1 >> 16) & 63;
    symbols[2] = (nc1 >> 10) & 63;
    symbols[3] = (nc1 >> 4) & 63;
    // Twenty-eight bits leave four over after four symbols, so the low four of nc1 sit above the
    // top two of nc2: 1011 and 01 give 11 * 4 + 1 = 45.
    symbols[4] = (nc1 & 15) * 4 + ((nc2 >> 26) & 3);
    symbols[5] = (nc2 >> 20) & 63;
    symbols[6] = (nc2 >> 14) & 63;
    symbols[7] = (nc2 >> 8) & 63;
    symbols[8] = (nc2 >> 2) & 63;
    // Bit 15 of ng, the free-text mark, lands here with the value 8.
    symbols[9] = (nc2 & 3) * 16 + ((ng >> 12) & 15);
    symbols[10] = (ng >> 6) & 63;
    symbols[11] = ng & 63;
}

// Undoes cut_message_word for symbols 0..63; the two split symbols are shared out by shift and
// mask.
void join_message_word(const int symbols[12], int* nc1, int* nc2, int* ng) noexcept {
    // Unsigned arithmetic: a symbol above 63 spills into its neighbour's bits, as the format
    // does, without signed overflow.
    auto s = [symbols](int i) { return static_cast<unsigned>(symbols[i]); };
    *nc1 = static_cast<int>((s(0) << 22) + (s(1) << 16) + (s(2) << 10) + (s(3) << 4) +
                            ((s(4) >> 2) & 15));
    *nc2 = static_cast<int>(((s(4) & 3) << 26) + (s(5) << 20) + (s(6) << 14) + (s(7) << 8) +
                            (s(8) << 2) + ((s(9) >> 4) & 3));
    *ng = static_cast<int>(((s(9) & 15) << 12) + (s(10) << 6) + s(11));
}
