// SPDX-License-Identifier: MIT
// The decoder as it was before the fast path, kept unchanged as the reference for the
// differential tests (only the function names differ).
#include "support/reference_decoder.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "jt65/rs/encoder.h"

namespace {

constexpr int NROOTS = RS_PARITY;
using Syndromes = std::array<int, NROOTS>;
using Poly = std::array<int, NROOTS + 1>;  // coefficient of x^i at index i

struct Correction {
    int position;  // codec index in the full n-symbol word
    int value;     // polynomial form; 0 for an erasure whose symbol was right
};

struct Located {
    std::array<int, NROOTS> root{};  // exponent i of each root alpha^i
    std::array<int, NROOTS> loc{};   // codec index of each root
    int count = 0;
};

// (a * b) mod n without overflow for wide fields.
int mul_mod(const rs_codec& rs, long long a, long long b) {
    return static_cast<int>(a * b % rs.block_length);
}

bool input_in_model(const rs_codec* rs, const int word[], const int era_pos[], int no_eras) {
    if (rs == nullptr || rs->parity_count != NROOTS) return false;
    if (no_eras < 0 || no_eras > NROOTS || (no_eras > 0 && era_pos == nullptr)) return false;
    const int n = rs->block_length;
    for (int i = 0; i < no_eras; ++i) {
        if (era_pos[i] < 0 || era_pos[i] > n - 1) return false;
    }
    return std::all_of(word, word + n - rs->pad_symbols, [n](int v) { return v >= 0 && v <= n; });
}

// Exponent step of syndrome i: (first_root + i) * root_step, reduced.
int root_exponent(const rs_codec& rs, int i) {
    return mul_mod(rs, rs.first_root + i, rs.root_step);
}

// a + b mod n for a, b already reduced: one conditional subtraction.
int add_mod(const rs_codec& rs, int a, int b) {
    const int sum = a + b;
    return sum >= rs.block_length ? sum - rs.block_length : sum;
}

// XORs value * alpha^(term0 + i * step) into every syndrome i (term0 in log form, reduced).
// The terms of one symbol are independent, unlike the chain of dependent lookups of Horner's
// rule, which made that the slowest part of a clean decode.
void add_terms(const rs_codec& rs, Syndromes& s, int term0, int step) {
    int term = term0;
    for (int i = 0; i < NROOTS; ++i) {
        s[i] ^= rs.exp_table[term];
        term = add_mod(rs, term, step);
    }
}

// The contribution of one symbol at x^power to every syndrome: value * X^(first_root + i)
// for X = alpha^(root_step * power).
void accumulate(const rs_codec& rs, Syndromes& s, int value, int power) {
    if (value == 0) return;
    const int first = add_mod(rs, rs.log_table[value], mul_mod(rs, root_exponent(rs, 0), power));
    add_terms(rs, s, first, mul_mod(rs, rs.root_step, power));
}

// The received polynomial at every root of g; polynomial form. Exponents advance by
// addition from the lowest power up, so no division is needed per symbol.
Syndromes syndromes(const rs_codec& rs, const int word[]) {
    Syndromes s{};
    const int len = rs.block_length - rs.pad_symbols;
    const int first_step = root_exponent(rs, 0);
    const int root_step = rs.root_step % rs.block_length;
    int first = 0;  // power * first_root * root_step
    int step = 0;   // power * root_step
    for (int j = len - 1; j >= 0; --j) {
        if (word[j] != 0) add_terms(rs, s, add_mod(rs, rs.log_table[word[j]], first), step);
        first = add_mod(rs, first, first_step);
        step = add_mod(rs, step, root_step);
    }
    return s;
}

// Product of (1 + X x) over the erasures' locator numbers X, polynomial form.
Poly erasure_locator(const rs_codec& rs, const int era_pos[], int no_eras) {
    Poly lambda{};
    lambda[0] = 1;
    const int n = rs.block_length;
    for (int i = 0; i < no_eras; ++i) {
        const int u = mul_mod(rs, rs.root_step, n - 1 - era_pos[i]);
        // Highest coefficient first, so each lambda[j - 1] is still the old one when used.
        for (int j = i + 1; j > 0; --j) {
            if (lambda[j - 1] != 0) {
                lambda[j] ^= rs.exp_table[add_mod(rs, u, rs.log_table[lambda[j - 1]])];
            }
        }
    }
    return lambda;
}

// Roots of the erasure locator among all n positions; fewer than its degree means a
// position was named twice.
int erasure_root_count(const rs_codec& rs, const Poly& lambda, int no_eras) {
    const int n = rs.block_length;
    Poly reg{};
    for (int j = 1; j <= no_eras; ++j)
        reg[j] = rs.log_table[lambda[j]];
    int count = 0;
    for (int i = 1; i <= n; ++i) {
        int q = 1;
        for (int j = 1; j <= no_eras; ++j) {
            if (reg[j] != n) {
                reg[j] = add_mod(rs, reg[j], j);
                q ^= rs.exp_table[reg[j]];
            }
        }
        if (q == 0) ++count;
    }
    return count;
}

// Berlekamp-Massey started from the erasure locator; s in log form, lambda in polynomial form.
void berlekamp_massey(const rs_codec& rs, const Syndromes& s, Poly& lambda, int no_eras) {
    const int n = rs.block_length;
    Poly b;
    for (int i = 0; i <= NROOTS; ++i)
        b[i] = rs.log_table[lambda[i]];
    auto shift_b = [&b, n] {
        std::copy_backward(b.begin(), b.end() - 1, b.end());
        b[0] = n;
    };
    int length = no_eras;
    for (int r = no_eras + 1; r <= NROOTS; ++r) {
        int d = 0;
        for (int i = 0; i < r; ++i) {
            if (lambda[i] != 0 && s[r - i - 1] != n) {
                d ^= rs.exp_table[add_mod(rs, rs.log_table[lambda[i]], s[r - i - 1])];
            }
        }
        d = rs.log_table[d];
        if (d == n) {
            shift_b();
            continue;
        }
        Poly t;
        t[0] = lambda[0];
        for (int i = 0; i < NROOTS; ++i) {
            t[i + 1] =
                b[i] != n ? lambda[i + 1] ^ rs.exp_table[add_mod(rs, d, b[i])] : lambda[i + 1];
        }
        if (2 * length <= r + no_eras - 1) {
            length = r + no_eras - length;
            for (int i = 0; i <= NROOTS; ++i) {
                b[i] = lambda[i] == 0 ? n : rs_modnn(&rs, rs.log_table[lambda[i]] - d + n);
            }
        } else {
            shift_b();
        }
        lambda = t;
    }
}

// Chien search over lambda in log form; stops once `degree` roots are found.
Located chien_search(const rs_codec& rs, const Poly& lambda, int degree) {
    const int n = rs.block_length;
    Poly reg = lambda;
    Located found;
    int location = rs.inverse_step - 1;
    for (int i = 1; i <= n; ++i) {
        int q = 1;
        for (int j = degree; j > 0; --j) {
            if (reg[j] != n) {
                reg[j] = add_mod(rs, reg[j], j);
                q ^= rs.exp_table[reg[j]];
            }
        }
        if (q == 0) {
            found.root[found.count] = i;
            found.loc[found.count] = location;
            if (++found.count == degree) break;
        }
        location = add_mod(rs, location, rs.inverse_step);
    }
    return found;
}

// Forney's algorithm: the error value at every located root, last root first.
int forney(const rs_codec& rs, const Syndromes& s, const Poly& lambda, int degree,
           const Located& found, std::array<Correction, NROOTS>& out) {
    const int n = rs.block_length;
    const int omega_degree = degree - 1;
    Poly omega{};
    for (int i = 0; i <= omega_degree; ++i) {
        int sum = 0;
        for (int j = i; j >= 0; --j) {
            if (s[i - j] != n && lambda[j] != n) {
                sum ^= rs.exp_table[add_mod(rs, s[i - j], lambda[j])];
            }
        }
        omega[i] = rs.log_table[sum];
    }
    int corrections = 0;
    for (int j = found.count - 1; j >= 0; --j) {
        const int root = found.root[j];
        int omega_value = 0;
        for (int i = omega_degree; i >= 0; --i) {
            if (omega[i] != n) omega_value ^= rs.exp_table[rs_modnn(&rs, omega[i] + i * root)];
        }
        // first_root - 1 may be -1; the sum with n keeps the exponent non-negative.
        const long long power = static_cast<long long>(root) * (rs.first_root - 1) + n;
        const int root_power = rs.exp_table[static_cast<int>(power % n)];
        // The formal derivative keeps only the odd coefficients of lambda.
        int derivative_value = 0;
        for (int i = std::min(degree, NROOTS - 1) & ~1; i >= 0; i -= 2) {
            if (lambda[i + 1] != n) {
                derivative_value ^= rs.exp_table[rs_modnn(&rs, lambda[i + 1] + i * root)];
            }
        }
        int value = 0;
        if (omega_value != 0 && found.loc[j] >= rs.pad_symbols) {
            value =
                rs.exp_table[rs_modnn(&rs, rs.log_table[omega_value] + rs.log_table[root_power] +
                                               n - rs.log_table[derivative_value])];
        }
        out[corrections++] = {found.loc[j], value};
    }
    return corrections;
}

// True when the received word plus the corrections vanishes at every root of g.
bool yields_codeword(const rs_codec& rs, Syndromes s, const Correction* fixes, int count) {
    for (int c = 0; c < count; ++c) {
        if (fixes[c].position >= rs.pad_symbols) {
            accumulate(rs, s, fixes[c].value, rs.block_length - 1 - fixes[c].position);
        }
    }
    return std::all_of(s.begin(), s.end(), [](int v) { return v == 0; });
}

}  // namespace

int reference_decode_block(const rs_codec* rs, int word[], int era_pos[], int no_eras,
                           std::FILE* diagnostics) noexcept {
    if (!input_in_model(rs, word, era_pos, no_eras)) return -1;
    const int n = rs->block_length;

    const Syndromes received = syndromes(*rs, word);
    if (std::all_of(received.begin(), received.end(), [](int v) { return v == 0; })) return 0;
    Syndromes s;
    std::transform(received.begin(), received.end(), s.begin(),
                   [rs](int v) { return rs->log_table[v]; });

    Poly lambda = erasure_locator(*rs, era_pos, no_eras);
    if (no_eras > 0) {
        const int count = erasure_root_count(*rs, lambda, no_eras);
        if (count != no_eras) {
            if (diagnostics != nullptr) {
                std::fprintf(diagnostics, "count = %d no_eras = %d\n lambda(x) is WRONG\n", count,
                             no_eras);
            }
            return -1;
        }
    }

    berlekamp_massey(*rs, s, lambda, no_eras);
    for (int& coefficient : lambda)
        coefficient = rs->log_table[coefficient];
    int degree = NROOTS;
    while (degree > 0 && lambda[degree] == n)
        --degree;

    const Located found = chien_search(*rs, lambda, degree);
    if (found.count != degree) return -1;

    std::array<Correction, NROOTS> fixes;
    const int count = forney(*rs, s, lambda, degree, found, fixes);
    // Past the correction limit the algorithm can "succeed" without reaching a code word.
    if (!yields_codeword(*rs, received, fixes.data(), count)) return -1;

    for (int c = 0; c < count; ++c) {
        if (fixes[c].position >= rs->pad_symbols)
            word[fixes[c].position - rs->pad_symbols] ^= fixes[c].value;
    }
    if (era_pos != nullptr) {
        for (int i = 0; i < found.count; ++i)
            era_pos[i] = found.loc[i];
    }
    return found.count;
}
