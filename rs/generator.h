// SPDX-License-Identifier: MIT
// The generator polynomial, built in one place for the general codec and for the channel code's
// lane tables, so the two cannot drift apart. Private to the rs library.
#pragma once

#include <span>
#include <vector>

namespace rs_generator {

// g(x) = product of (x + alpha^e) over e = (first_root + i) * root_step, i < parity_count, in
// polynomial form, lowest power first, g[parity_count] = 1. exp and log are the field's tables
// over n = 2^m - 1 nonzero elements; the log of zero is never read.
template <typename Symbol>
std::vector<int> polynomial(std::span<const Symbol> exp, std::span<const Symbol> log, int n,
                            int first_root, int root_step, int parity_count) {
    const auto times_alpha_to = [&](int a, int e) {
        return a == 0 ? 0 : static_cast<int>(exp[(log[a] + e) % n]);
    };
    std::vector<int> g(parity_count + 1, 0);
    g[0] = 1;
    // Exponents are kept reduced so that wide fields cannot overflow the product.
    int e = static_cast<int>(static_cast<long long>(first_root) * root_step % n);
    for (int i = 0; i < parity_count; ++i) {
        for (int j = i + 1; j > 0; --j)
            g[j] = g[j - 1] ^ times_alpha_to(g[j], e);
        g[0] = times_alpha_to(g[0], e);
        e = (e + root_step) % n;
    }
    return g;
}

}  // namespace rs_generator
