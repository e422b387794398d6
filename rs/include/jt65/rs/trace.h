// SPDX-License-Identifier: MIT
// Every intermediate value of one errors-and-erasures decode, for teaching and inspection.
#pragma once

#include <cstdio>
#include <optional>
#include <vector>

#include "jt65/rs/codec.h"

// Why a traced decode gave -1.
enum class rs_failure {
    none,
    input_out_of_range,       // codec, erasure count, a position or a symbol outside the model
    repeated_erasure,         // the erasure locator has fewer roots than erasures
    root_count,               // the root search found other than deg Λ roots
    forney_denominator_zero,  // Λ'(root) = 0 at some root, so the corrections were wrong
    not_a_code_word,          // the corrections do not give a code word
};

// A short machine word for a failure ("root_count", ...), or null for none.
const char* rs_failure_name(rs_failure failure) noexcept;

struct rs_trace_step {
    int r;            // Berlekamp-Massey step, no_eras + 1 .. 51
    int discrepancy;  // polynomial form
    int degree;       // the recurrence length L after the step
    bool changed;     // whether Λ changed in this step
};

struct rs_trace_root {
    int exponent;  // the root is α^exponent
    int position;  // decoder position of the symbol it locates
};

struct rs_trace_correction {
    int position;           // decoder position
    int error;              // the Forney error value, polynomial form
    int before;             // the symbol as received (0 for a padding position)
    int after;              // before XOR error
    bool denominator_zero;  // Λ'(root) was 0; the value is then meaningless
};

// Field elements are in polynomial form, polynomials list the coefficient of x^i at index i.
// A section stays empty when the decode ended before reaching it.
struct rs_trace {
    int first_root = 0;         // syndrome i is the word at α^((first_root + i) · root_step)
    std::vector<int> received;  // the word as given, decoder order
    std::vector<int> erasures;  // the erasure positions as given
    std::optional<std::vector<int>> syndromes;        // 51 values
    std::optional<std::vector<int>> erasure_locator;  // only when erasures are given
    std::optional<int> erasure_roots;                 // roots of the erasure locator
    std::optional<std::vector<rs_trace_step>> steps;
    std::optional<std::vector<int>> locator;  // Λ(x) up to its degree
    std::optional<std::vector<rs_trace_root>> roots;
    std::optional<std::vector<int>> evaluator;  // Ω(x), deg Λ - 1 + 1 coefficients
    // Computed for every located position; applied to the word only when result > 0.
    std::optional<std::vector<rs_trace_correction>> corrections;
    rs_failure failure = rs_failure::none;
    int result = -1;
};

// Decodes exactly as rs_decode_block does (same result, word, era_pos and diagnostic line), always
// with the general algorithm whatever the codec, and fills trace (when not null) with what it
// computed. Throws std::bad_alloc, before the word is touched, when the trace cannot be held.
// The duplicate-erasure line goes to diagnostics (null: nowhere).
[[nodiscard]] int rs_decode_block_traced(const rs_codec* codec, int word[], int era_pos[],
                                         int no_eras, rs_trace* trace,
                                         std::FILE* diagnostics = stdout);
