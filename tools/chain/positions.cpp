// SPDX-License-Identifier: MIT
#include "chain/positions.h"

#include "jt65/chain/chain.h"

// Converts indices between input and code word; just the channel form needs the library's mapping,
// while code word input keeps its index.
int codeword_index_of(int input_index, input_form form) {
    return form == input_form::channel ? jt65::code_index_in(input_index) : input_index;
}

int input_index_of(int codeword_index, input_form form) {
    return form == input_form::channel ? jt65::slot_of(codeword_index) : codeword_index;
}
