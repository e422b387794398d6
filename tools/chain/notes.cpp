// SPDX-License-Identifier: MIT
#include "chain/notes.h"

#include <algorithm>

#include "jt65/chain/loss_note.h"

// Builds the optional notes, one by handing the sent and read-back texts to the library, the other
// by testing the decoded symbols.
std::optional<std::string> loss_note(const transmission& sent) {
    return jt65::loss_note(sent.message, sent.packed, sent.unpacked);
}

std::optional<std::string> dead_channel_note(const reception& received) {
    // A failed decode gets no note, and a single nonzero symbol rules it out.
    if (received.result < 0 ||
        std::any_of(received.packed.begin(), received.packed.end(), [](int s) { return s != 0; }))
        return std::nullopt;
    return "the decoded word is all zeros, which is what a dead channel gives";
}
