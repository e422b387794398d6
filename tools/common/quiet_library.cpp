// SPDX-License-Identifier: MIT
#include "common/quiet_library.h"

#include "jt65/message/diagnostics.h"
#include "jt65/rs/diagnostics.h"

// Saves both diagnostic streams, sets them to null and puts them back on destruction, so
// overlapping instances must end in reverse order.
quiet_library::quiet_library()
    : rs_(rs_diagnostic_stream()), message_(message_diagnostic_stream()) {
    rs_set_diagnostic_stream(nullptr);
    message_set_diagnostic_stream(nullptr);
}

quiet_library::~quiet_library() {
    rs_set_diagnostic_stream(rs_);
    message_set_diagnostic_stream(message_);
}
