// SPDX-License-Identifier: MIT
// Reference GF(64) arithmetic for tests, by shift-and-add instead of the codec's tables, so
// that results checked against it come from an independent computation.
#pragma once

#include <vector>

namespace gf64 {

constexpr int POLY = 0x43;  // x^6 + x + 1

constexpr int mul(int a, int b) {
    int product = 0;
    for (int bit = 0; bit < 6; ++bit) {
        if (b & (1 << bit)) product ^= a;
        a <<= 1;
        if (a & 64) a ^= POLY;
    }
    return product;
}

constexpr int pow_alpha(int e) {
    int v = 1;
    for (int i = 0; i < ((e % 63) + 63) % 63; ++i)
        v = mul(v, 2);
    return v;
}

// Evaluates sum of coefficient[i] * x^i.
inline int eval(const std::vector<int>& coefficient, int x) {
    int acc = 0;
    for (auto it = coefficient.rbegin(); it != coefficient.rend(); ++it)
        acc = mul(acc, x) ^ *it;
    return acc;
}

// Multiplies two polynomials given lowest coefficient first.
inline std::vector<int> poly_mul(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> out(a.size() + b.size() - 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j)
            out[i + j] ^= mul(a[i], b[j]);
    }
    return out;
}

}  // namespace gf64
