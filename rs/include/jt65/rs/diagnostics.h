// SPDX-License-Identifier: MIT
// Where the decoder writes its one diagnostic line (standard output by default).
#pragma once

#include <cstdio>

#include "jt65/diagnostics/stream.h"

// Redirects the decoder's diagnostic; null silences it. Safe to call from any thread.
inline void rs_set_diagnostic_stream(std::FILE* stream) noexcept {
    set_diagnostic_stream(diagnostic_source::decoder, stream);
}
[[nodiscard]] inline std::FILE* rs_diagnostic_stream() noexcept {
    return diagnostic_stream(diagnostic_source::decoder);
}
