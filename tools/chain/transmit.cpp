// SPDX-License-Identifier: MIT
#include "chain/transmit.h"

#include <algorithm>

#include "chain/message_kind.h"
#include "common/message_text.h"
#include "jt65/mapping/gray.h"
#include "jt65/mapping/interleave.h"
#include "jt65/message/message.h"
#include "jt65/rs/channel.h"

transmission transmit(std::string_view message) {
    // The demo's messages are blank-padded to full length; padding ours the same way makes the
    // packer split the words exactly as it does for them.
    char buffer[MESSAGE_LENGTH + 1];
    std::ranges::fill(buffer, ' ');
    buffer[MESSAGE_LENGTH] = '\0';
    std::ranges::copy(message.substr(0, MESSAGE_LENGTH), buffer);

    transmission sent;
    pack_message(buffer, sent.packed.data());
    sent.message.assign(buffer, message.size());

    rs_encode(sent.packed.data(), sent.codeword.data());
    sent.channel = sent.codeword;
    interleave63(sent.channel.data(), +1);
    gray_code(sent.channel.data(), 63, +1);

    sent.unpacked = unpack_text_of(sent.packed);
    return sent;
}
