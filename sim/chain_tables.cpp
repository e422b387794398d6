// SPDX-License-Identifier: MIT
#include "chain_tables.h"

#include "jt65/mapping/gray.h"
#include "jt65/mapping/interleave.h"

namespace jt65::sim {

namespace {

// Fills the tables by running each value through the mapping functions once, and mapping_tables
// shares the one result.
chain_tables build() {
    chain_tables t{};
    for (int n = 0; n < 64; ++n) {
        t.gray[n] = gray_value(n, +1);
        t.ungray[n] = gray_value(n, -1);
    }
    for (int k = 0; k < 63; ++k)
        t.codeword_index[k] = k;
    // Interleaving the list 0..62 leaves in each slot the index of the symbol moved there.
    interleave63(t.codeword_index.data(), +1);
    return t;
}

}  // namespace

const chain_tables& mapping_tables() {
    // Initialisation of a local static is thread-safe, so workers may call this at once.
    static const chain_tables tables = build();
    return tables;
}

}  // namespace jt65::sim
