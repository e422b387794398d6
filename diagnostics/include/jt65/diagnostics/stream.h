// SPDX-License-Identifier: MIT
// Where the libraries write their few console lines: one stream per source, standard output
// until set otherwise, null for silence.
#pragma once

#include <cstdio>

enum class diagnostic_source {
    decoder,   // the Reed-Solomon decoder's erasure-list line
    unpacker,  // the message unpacker's "CQ ,nnn" line
};

// Safe to call from any thread.
void set_diagnostic_stream(diagnostic_source source, std::FILE* stream) noexcept;
[[nodiscard]] std::FILE* diagnostic_stream(diagnostic_source source) noexcept;
