// SPDX-License-Identifier: MIT
// Where the decoder writes its one diagnostic line (standard output by default).
#pragma once

#include <cstdio>

// Redirects the decoder's diagnostic; null silences it. Safe to call from any thread.
void rs_set_diagnostic_stream(std::FILE* stream) noexcept;
std::FILE* rs_diagnostic_stream() noexcept;
