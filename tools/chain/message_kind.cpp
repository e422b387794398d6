// SPDX-License-Identifier: MIT
#include "chain/message_kind.h"

#include "jt65/message/message.h"

// Unpacks the symbols with the library and keeps just the text.
std::string unpack_text_of(const std::array<int, 12>& symbols) {
    return jt65::unpack(symbols).text;
}
