// SPDX-License-Identifier: MIT
#include "chain/transmit.h"

#include "jt65/chain/chain.h"

// Runs the library's transmit chain and copies its result by position, so the order must follow
// the struct's members.
transmission transmit(std::string_view message) {
    const jt65::transmission sent = jt65::transmit(message);
    return {sent.text, sent.message, sent.code, sent.tones, sent.sent_back.text};
}
