// SPDX-License-Identifier: MIT
// Decimal text to double and back as std::from_chars and std::to_chars do it, also where the
// standard library lacks them for floating point (the libc++ of clang 14 and of the WebAssembly
// build).
#pragma once

#include <charconv>

namespace jt65 {

// std::from_chars(first, last, value) in the general format where the library has it, else
// read_double_portable. value is untouched on an error.
std::from_chars_result read_double(const char* first, const char* last, double& value);

// The same syntax and errors by other means: an optional '-', then digits with an optional
// point and exponent, or "inf", "infinity", "nan", "nan(...)" in any case; no blank, no '+',
// no hexadecimal. result_out_of_range for a number beyond the largest double or too small for
// any, invalid_argument when no number begins at first. Throws std::bad_alloc.
std::from_chars_result read_double_portable(const char* first, const char* last, double& value);

// The shortest text that reads back as value exactly (std::to_chars where the library has it,
// else write_double_portable) in [first, last); returns its end. 32 characters always suffice.
char* write_double(char* first, char* last, double value);

// The same text by other means: the fewest significant digits that read back (from printf's %e),
// written without an exponent where that is not longer. Throws std::bad_alloc.
char* write_double_portable(char* first, char* last, double value);

}  // namespace jt65
