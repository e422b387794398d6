// SPDX-License-Identifier: MIT
// A stop request ends the soft search early, even at its largest budget.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "jt65/receiver/decoder.h"
#include "tone_fixtures.h"

namespace {

using namespace jt65::receiver;

// Pure noise is never certain, so without a stop the search spends its whole budget: minutes
// at the largest one (the test's TIMEOUT bounds a stop that is not heard).
received_word noise_word() {
    return read_word(fixtures::noisy(reference::Channel{}, 0.0, 7));
}

constexpr decoder_choice LONGEST{decoder_kind::soft, MAX_SOFT_DECODES};

TEST(SoftSearchStop, AStopAlreadySetEndsItWithinTheFirstDecodes) {
    const std::atomic<bool> stop = true;
    const decode_result r = decode_word(noise_word(), LONGEST, 1, &stop);
    EXPECT_TRUE(r.stopped);
    EXPECT_LT(r.decodes, 1000);
}

TEST(SoftSearchStop, AStopFromAnotherThreadEndsIt) {
    std::atomic<bool> stop = false;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
    });
    const decode_result r = decode_word(noise_word(), LONGEST, 1, &stop);
    stopper.join();
    EXPECT_TRUE(r.stopped);
    EXPECT_LT(r.decodes, MAX_SOFT_DECODES);
}

TEST(SoftSearchStop, ASearchNotStoppedSpendsItsBudget) {
    const std::atomic<bool> clear = false;
    const decode_result r =
        decode_word(noise_word(), decoder_choice{decoder_kind::soft, 600}, 1, &clear);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.decodes, 600);
    EXPECT_FALSE(decode_word(noise_word(), decoder_choice{}, 1, &clear).stopped);
}

}  // namespace
