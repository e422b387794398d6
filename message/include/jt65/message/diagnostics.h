// SPDX-License-Identifier: MIT
// Where unpacking writes its one console line (standard output by default).
#pragma once

#include <cstdio>

// Redirects the unpacker's "CQ ,nnn" line; null silences it. Safe to call from any thread.
void message_set_diagnostic_stream(std::FILE* stream) noexcept;
std::FILE* message_diagnostic_stream() noexcept;
