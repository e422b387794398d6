// SPDX-License-Identifier: MIT
// Where unpacking writes its one console line (standard output by default).
#pragma once

#include <cstdio>

#include "jt65/diagnostics/stream.h"

// Redirects the unpacker's "CQ ,nnn" line; null silences it. Safe to call from any thread.
inline void message_set_diagnostic_stream(std::FILE* stream) noexcept {
    set_diagnostic_stream(diagnostic_source::unpacker, stream);
}
[[nodiscard]] inline std::FILE* message_diagnostic_stream() noexcept {
    return diagnostic_stream(diagnostic_source::unpacker);
}
