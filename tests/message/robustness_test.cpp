// SPDX-License-Identifier: MIT
// Any bytes in, any symbol values in: nothing is read or written outside the buffers. The
// buffers are exactly as large as the interface says and live on the heap, so that an address
// sanitizer catches a stray access; the checks below catch what it would not.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "jt65/message/message.h"
#include "test_support.h"

namespace {

using message_test::pick;

TEST(Robustness, PackMessageTakesAnyBytes) {
    std::mt19937 gen(5150);
    for (int i = 0; i < 50000; ++i) {
        auto msg = std::make_unique<char[]>(23);
        // Mostly message-like bytes, so that the structured path is reached too.
        constexpr const char* LIKELY = "  Q5ZKV0Q8ZXW/-R3D7AO";
        for (int j = 0; j < 23; ++j) {
            msg[static_cast<std::size_t>(j)] =
                pick(gen, 4) == 0 ? static_cast<char>(gen() & 0xFF) : LIKELY[pick(gen, 21)];
        }
        auto symbols = std::make_unique<int[]>(12);
        pack_message(msg.get(), symbols.get());
        for (int j = 0; j < 12; ++j) {
            ASSERT_TRUE(symbols[static_cast<std::size_t>(j)] >= 0 &&
                        symbols[static_cast<std::size_t>(j)] <= 63)
                << "iteration " << i << ", symbol " << j;
        }
    }
}

TEST(Robustness, UnpackMessageTakesAnySymbols) {
    std::mt19937 gen(6502);
    for (int i = 0; i < 50000; ++i) {
        auto symbols = std::make_unique<int[]>(12);
        for (int j = 0; j < 12; ++j) {
            // Half of the words hold channel values 0..63, the rest any int at all.
            symbols[static_cast<std::size_t>(j)] =
                i % 2 == 0 ? static_cast<int>(gen() & 63) : static_cast<int>(gen());
        }
        auto text = std::make_unique<char[]>(23);
        std::memset(text.get(), '#', 23);
        unpack_message(symbols.get(), text.get());
        ASSERT_NE(std::memchr(text.get(), '\0', 23), nullptr) << "iteration " << i;
        for (const char* p = text.get(); *p != '\0'; ++p) {
            ASSERT_TRUE(*p >= ' ' && *p <= 'Z') << "iteration " << i << ": byte " << int{*p};
        }
    }
}

}  // namespace
