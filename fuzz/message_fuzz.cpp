// SPDX-License-Identifier: MIT
// Any bytes as message text, and any twelve symbols: packing yields six-bit symbols,
// unpacking a terminated text, and neither touches memory outside its buffers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "jt65/message/message.h"
#include "jt65/message/text.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// A received text ends within its buffer and holds only characters a message can carry.
void check_received_text(const char text[23]) {
    const char* end = static_cast<const char*>(std::memchr(text, '\0', 23));
    check(end != nullptr);
    for (const char* c = text; c != end; ++c)
        check(FREE_TEXT_ALPHABET.find(*c) != std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Exactly 23 bytes on the heap, so a read or write past them is caught by the sanitizer.
    // The text is not forced to end with a NUL: the packer must stop at 22 characters anyway.
    const auto msg = std::make_unique<char[]>(23);
    std::memcpy(msg.get(), data, std::min<std::size_t>(size, 23));
    int symbols[12];
    pack_message(msg.get(), symbols);
    for (int s : symbols)
        check(s >= 0 && s < 64);
    // Packing upper-cases in place; the upper-cased text is the same message.
    int again[12];
    pack_message(msg.get(), again);
    check(std::equal(symbols, symbols + 12, again));

    const auto text = std::make_unique<char[]>(23);
    unpack_message(symbols, text.get(), nullptr);
    check_received_text(text.get());

    // Received symbols need not come from the packer.
    if (size >= 35) {
        for (int i = 0; i < 12; ++i)
            symbols[i] = data[23 + i] & 63;
        unpack_message(symbols, text.get(), nullptr);
        check_received_text(text.get());
    }
    return 0;
}
