// SPDX-License-Identifier: MIT
// The interleaver and Gray code as lookup tables, built once from the mapping library: a trial
// maps 63 symbols each way, and the tables do it in one pass instead of two calls per word.
#pragma once

#include <array>

namespace jt65::sim {

struct chain_tables {
    std::array<int, 64> gray;            // value -> transmitted tone
    std::array<int, 64> ungray;          // tone -> value
    std::array<int, 63> codeword_index;  // the code word symbol sent in each slot
};

const chain_tables& mapping_tables();

}  // namespace jt65::sim
