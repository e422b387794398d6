// SPDX-License-Identifier: MIT
#include "jt65/message/fields.h"

#include "jt65/message/word.h"

namespace jt65 {

bool message_fields::free_text() const noexcept {
    return (ng & FREE_TEXT_MARK) != 0;
}

std::string_view message_fields::kind_name() const noexcept {
    // Both names are string literals, so the view stays valid after the object is gone.
    return free_text() ? "free_text" : "structured";
}

std::string message_fields::describe() const {
    // The std::string wrapper makes each + join strings; two plain literals cannot be added.
    return std::string(free_text() ? "free text" : "structured") + " (nc1 " + std::to_string(nc1) +
           ", nc2 " + std::to_string(nc2) + ", ng " + std::to_string(ng) +
           (free_text() ? " with the free-text mark)" : ")");
}

message_fields read_fields(const std::array<int, 12>& symbols) noexcept {
    message_fields fields;
    // Fills all three fields, including the ng that free_text tests.
    join_message_word(symbols.data(), &fields.nc1, &fields.nc2, &fields.ng);
    return fields;
}

}  // namespace jt65
