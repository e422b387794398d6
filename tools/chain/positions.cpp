// SPDX-License-Identifier: MIT
#include "chain/positions.h"

#include <array>

#include "jt65/mapping/interleave.h"

namespace {

// Interleaving the identity shows, at each transmitted index, which code word index it carries;
// asking the interleaver keeps its permutation in one place.
struct interleaver_map {
    std::array<int, 63> codeword_at{};  // by transmitted index
    std::array<int, 63> sent_at{};      // by code word index

    interleaver_map() {
        for (int i = 0; i < 63; ++i)
            codeword_at[i] = i;
        interleave63(codeword_at.data(), +1);
        for (int m = 0; m < 63; ++m)
            sent_at[codeword_at[m]] = m;
    }
};

const interleaver_map& map() {
    static const interleaver_map instance;
    return instance;
}

}  // namespace

int codeword_index_of(int input_index, input_form form) {
    return form == input_form::channel ? map().codeword_at[input_index] : input_index;
}

int input_index_of(int codeword_index, input_form form) {
    return form == input_form::channel ? map().sent_at[codeword_index] : codeword_index;
}
