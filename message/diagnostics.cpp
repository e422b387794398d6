// SPDX-License-Identifier: MIT
#include "jt65/message/diagnostics.h"

#include <atomic>

namespace {
std::atomic<std::FILE*>& stream_slot() {
    // Initialised on the first call, so even a caller running during static initialisation finds
    // stdout here, not an unset pointer.
    static std::atomic<std::FILE*> slot{stdout};
    return slot;
}
}  // namespace

void message_set_diagnostic_stream(std::FILE* stream) noexcept {
    stream_slot().store(stream);
}

std::FILE* message_diagnostic_stream() noexcept {
    return stream_slot().load();
}
