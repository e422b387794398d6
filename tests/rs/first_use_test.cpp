// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "jt65/rs/channel.h"

// Several threads make the very first calls at once; each must see a working codec.
TEST(SharedCodec, ConcurrentFirstUse) {
    constexpr int THREADS = 8;
    const std::array<int, 12> symbols = {62, 4, 16, 50, 62, 53, 60, 31, 15, 51, 49, 16};
    // Each thread writes only to its own slot in these arrays, so the results need no lock.
    std::array<std::array<int, 63>, THREADS> channels{};
    std::array<int, THREADS> results{};
    std::array<std::array<int, 12>, THREADS> decoded{};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        // t is captured by value because the loop changes it while earlier threads are still
        // running.
        threads.emplace_back([&, t] {
            if (t % 2 == 0) {
                rs_encode(symbols.data(), channels[t].data());
            } else {
                // The all-zero word is a code word, so decoding must report 0 corrections.
                std::array<int, 63> clean{};
                const int numera0[1] = {0};
                results[t] = rs_decode(clean.data(), nullptr, numera0, decoded[t].data());
            }
        });
    }
    // Joining comes before the checks, which read what the threads wrote; destroying a joinable
    // std::thread would end the process.
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < THREADS; ++t) {
        if (t % 2 == 0) {
            EXPECT_EQ(channels[t][0], 49) << "thread " << t;  // first parity of this message
            EXPECT_EQ(channels[t][62], 16) << "thread " << t;
        } else {
            EXPECT_EQ(results[t], 0) << "thread " << t;
        }
    }
}
