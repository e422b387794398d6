// SPDX-License-Identifier: MIT
#include "jt65/diagnostics/stream.h"

#include <atomic>

namespace {
// Holds one atomic stream per source, indexed by the enumerator's value, so the array needs one
// entry for each source, in enum order.
std::atomic<std::FILE*>& slot(diagnostic_source source) {
    static std::atomic<std::FILE*> slots[] = {stdout, stdout};
    return slots[static_cast<int>(source)];
}
}  // namespace

void set_diagnostic_stream(diagnostic_source source, std::FILE* stream) noexcept {
    slot(source).store(stream);
}

std::FILE* diagnostic_stream(diagnostic_source source) noexcept {
    return slot(source).load();
}
