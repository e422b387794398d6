// SPDX-License-Identifier: MIT
#include "chain/message_kind.h"

#include "common/message_text.h"
#include "jt65/message/message.h"
#include "jt65/message/word.h"

bool message_fields::free_text() const {
    return (ng & FREE_TEXT_MARK) != 0;
}

std::string_view message_fields::kind_name() const {
    return free_text() ? "free_text" : "structured";
}

std::string message_fields::describe() const {
    return std::string(free_text() ? "free text" : "structured") + " (nc1 " + std::to_string(nc1) +
           ", nc2 " + std::to_string(nc2) + ", ng " + std::to_string(ng) +
           (free_text() ? " with the free-text mark)" : ")");
}

message_fields read_fields(const std::array<int, 12>& symbols) {
    message_fields fields;
    join_message_word(symbols.data(), &fields.nc1, &fields.nc2, &fields.ng);
    return fields;
}

std::string unpack_text_of(const std::array<int, 12>& symbols) {
    return jt65::unpack(symbols).text;
}
